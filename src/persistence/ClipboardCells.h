#pragma once

#include "persistence/TabularText.h"

class QMimeData;

// The cells on the clipboard, from the richest flavour it offers: a spreadsheet's HTML with the
// value behind each number; else the tab-separated text LibreOffice offers beside its plain
// text, whose quotes keep a cell's tabs and line breaks; else plain text. Each is read by the
// quoting rules of the programs that write it: quotes around a cell only where it holds a tab
// or a line break, quotes anywhere else the cell's own.
TTextTable ReadClipboardCells(const QMimeData& data);
