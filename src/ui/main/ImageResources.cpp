#include "ui/main/ImageResources.h"

#include <QtCore/qresource.h>

// Q_INIT_RESOURCE must be used outside any namespace.
void InitImageResources() { Q_INIT_RESOURCE(images); }
