/*
 * Wraps QCommandLineParser for the editor: Parse reports failure by its result and leaves the
 * message to the caller, while Answer runs the kept arguments again to print and exit.
 */
#include "EditorCommandLine.h"

TEditorCommandLine::TEditorCommandLine() {
    FParser.setApplicationDescription(
        tr("Редактор двухколоночных сравнительных диаграмм. Без файла начинает новую диаграмму."));
    FParser.addHelpOption();
    FParser.addVersionOption();
    FParser.addPositionalArgument(
        QStringLiteral("CHART.dtx"),
        tr("файл диаграммы, который открыть; \"--\" перед именем, начинающимся с дефиса"),
        QStringLiteral("[--] [CHART.dtx]"));
}

bool TEditorCommandLine::Parse(const QStringList& arguments) {
    FArguments = arguments;
    return FParser.parse(arguments);
}

bool TEditorCommandLine::AsksForAnswer() const {
    return FParser.isSet(QStringLiteral("help")) || FParser.isSet(QStringLiteral("help-all")) ||
           FParser.isSet(QStringLiteral("version"));
}

// Call it after Parse has succeeded: process() also ends the program on a parsing error.
void TEditorCommandLine::Answer() { FParser.process(FArguments); }
