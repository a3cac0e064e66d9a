#pragma once

#include <QString>

// The most categories a chart file may claim. A larger CategoriesCount is refused before the
// document is touched, so a damaged or hostile file cannot exhaust memory.
constexpr int MaxChartCategories = 100'000;

// The signature a chart file starts with in Header.FileSign.
inline const QString ChartFileSign = QStringLiteral("TTarvoChart");
