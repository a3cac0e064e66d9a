#pragma once

#include "model/TarvoTypes.h"

// A colour with the high bit set names a system colour by the index in its low byte
// (0x80000005 the window, 0x8000000F the button face). It is drawn as that colour of the
// classic table, the same on every machine; an index beyond the table is black. Any other
// colour stands for itself.
TColor ColorToRGB(TColor color);
