#pragma once

#include "model/TarvoChart.h"

#include <QStringList>

// Every property a chart file stores, one "name=value" a line, for comparing documents.
QStringList StoredProperties(const TTarvoChart& chart);

// Gives every stored property a value of its own that no default has, fonts included; the
// document gets `categories` categories that differ from each other too.
void FillDistinct(TTarvoChart& chart, int categories);
