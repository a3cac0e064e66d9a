#pragma once

// Registers the program's images (":/images/...") with Qt's resource system. The images are
// compiled into a static library, so the program and the tests call this once at start.
void InitImageResources();
