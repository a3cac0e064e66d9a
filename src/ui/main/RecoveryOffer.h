#pragma once

#include <QString>

class QWidget;
class TChartDocument;

// Offers at start the copies that editors no longer running left in the recovery folder, in one
// dialog over the window. "Восстановить" puts the chosen copy in the document's place as the
// modified chart of its own file, writes this editor's copy of it and removes the old one;
// "Удалить" removes the chosen copies; "Позже" keeps them all for the next start. A copy that
// cannot be read is reported and kept, and the dialog offers what is left.
void OfferLeftCopies(QWidget& window, TChartDocument& document, const QString& folder);
