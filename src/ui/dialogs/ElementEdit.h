#pragma once

#include "i18n/LanguageChoice.h"

class QWidget;
class TTarvoChart;
class TTarvoTitle;
class TTarvoBar;
class TTarvoTable;
class TTarvoHorzAxis;
class TTarvoVertAxis;
class TTarvoWalls;

// The property dialogs. Each builds its dialog over `parent`, fills it from the element, runs it
// modally and, only when the user confirms with OK, writes it back; the result says whether it
// was confirmed. A number field whose text does not convert stops the write-back at that field
// and raises ETarvoError; the fields written before it keep their new values.
bool EditChart(TTarvoChart& chart, QWidget* parent);
bool EditTitle(TTarvoTitle& title, QWidget* parent);
bool EditBar(TTarvoBar& bar, QWidget* parent);
bool EditTable(TTarvoTable& table, QWidget* parent);
bool EditHorzAxis(TTarvoHorzAxis& axis, QWidget* parent);
bool EditVertAxis(TTarvoVertAxis& axis, QWidget* parent);
bool EditWalls(TTarvoWalls& walls, QWidget* parent);

// Edits the chart's number patterns and the interface language for the next start, which are
// settings rather than document contents.
bool EditOptions(TTarvoChart& chart, TLanguageChoice& language, QWidget* parent);

// Shows the About box modally.
void ShowAbout(QWidget* parent);

// The Edit operation of the chart and of each element with a dialog of its own.
inline bool Edit(TTarvoChart& chart, QWidget* parent) { return EditChart(chart, parent); }
inline bool Edit(TTarvoTitle& title, QWidget* parent) { return EditTitle(title, parent); }
inline bool Edit(TTarvoBar& bar, QWidget* parent) { return EditBar(bar, parent); }
inline bool Edit(TTarvoTable& table, QWidget* parent) { return EditTable(table, parent); }
inline bool Edit(TTarvoHorzAxis& axis, QWidget* parent) { return EditHorzAxis(axis, parent); }
inline bool Edit(TTarvoVertAxis& axis, QWidget* parent) { return EditVertAxis(axis, parent); }
inline bool Edit(TTarvoWalls& walls, QWidget* parent) { return EditWalls(walls, parent); }
