#pragma once

#include <QByteArray>
#include <QString>

class TTarvoChart;

// The most categories a chart file may claim. A larger CategoriesCount is refused before the
// document is touched, so a damaged or hostile file cannot exhaust memory.
constexpr int MaxChartCategories = 100'000;

// The refusal of a file that holds more than MaxChartCategories categories.
QString TooManyCategoriesMessage(const QString& path, qsizetype count);

// The signature a chart file starts with in Header.FileSign.
inline const QString ChartFileSign = QStringLiteral("TTarvoChart");

// Writes the chart as a chart file, replacing whatever the path held; raises ETarvoError when
// the file cannot be written, leaving an earlier file as it was.
void SaveToFile(const TTarvoChart& chart, const QString& path);
// The bytes SaveToFile writes.
QByteArray ChartFileBytes(const TTarvoChart& chart);
// Reads a chart file into the chart. A file that is no chart file, or that claims too many
// categories, raises ETarvoError before the chart changes. Returns a note for the user when the
// file loaded only after a repair (sequences that are not UTF-8 in a file marked as UTF-8, each
// read as U+FFFD); empty otherwise.
QString LoadFromFile(TTarvoChart& chart, const QString& path);
