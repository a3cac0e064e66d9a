#pragma once

#include "persistence/TabularText.h"

#include <QByteArray>

#include <optional>

// The cells a spreadsheet puts on the clipboard as HTML: the first table, a row for each of its
// rows, each cell with the text it shows and, for a number, the value it holds (LibreOffice
// Calc's "sdval", Excel's "x:num"); merged cells are spread over the cells they cover. Nothing
// for HTML that no spreadsheet wrote, such as a table of a web page, or that holds no table.
std::optional<TTextTable> ReadSpreadsheetHtml(const QByteArray& html);
