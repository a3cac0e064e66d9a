#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

// The editor's command line: the chart file to open at start, after "--" even when its name
// begins with a dash, and the options that print an answer and end the run (--help,
// --help-all, --version).
class TEditorCommandLine {
    Q_DECLARE_TR_FUNCTIONS(TEditorCommandLine)

public:
    TEditorCommandLine();

    // Reads the arguments, the program's name first. Whether they hold only what the editor
    // knows.
    bool Parse(const QStringList& arguments);
    // Why Parse refused the arguments, in the interface's language.
    QString ErrorText() const { return FParser.errorText(); }
    // Whether the arguments ask for the help or the version.
    bool AsksForAnswer() const;
    // Prints the help or the version the arguments asked for and ends the program with status
    // 0, as QCommandLineParser does.
    void Answer();
    // The help, as --help prints it.
    QString HelpText() const { return FParser.helpText(); }
    // The arguments that are no options: the first names the chart to open.
    QStringList Files() const { return FParser.positionalArguments(); }

private:
    QCommandLineParser FParser;
    QStringList FArguments;
};
