#pragma once

#include "model/SystemColors.h"
#include "model/TarvoTypes.h"

#include <QColor>

// A TColor as Qt draws it: the red, green and blue bytes as they stand, fully opaque.
inline QColor ToQColor(TColor color) {
    const auto value = static_cast<uint32_t>(color);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A colour of the document as a widget shows it (a swatch, a font's preview, the colour
// chooser's start): a system colour as the picture draws it.
inline QColor ShownQColor(TColor color) { return ToQColor(ColorToRGB(color)); }
