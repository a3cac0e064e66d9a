#pragma once

#include "model/TarvoTypes.h"

#include <QString>
#include <optional>

class QWidget;
class QPrinter;
class QUrl;

// The one seam between the program and the platform's standard dialogs, message boxes and
// desktop services. The program asks only through StdDialogs(); tests install their own.
class TStdDialogs {
public:
    enum class TMsgIcon { Information, Question, Warning, Error };
    enum class TMsgButtons { Ok, YesNoCancel };
    enum class TMsgResult { Ok, Yes, No, Cancel };
    // Grid: custom colours shown, defining them disabled; Default: the chooser's own settings.
    enum class TColorChooserKind { Default, Grid };

    struct TFileDialogOptions {
        // Qt filter text, e.g. "Файлы диаграмм (*.dtx)"; for SaveFileChoice several filters
        // split by ";;", the first one shown.
        QString Filter;
        QString DefaultExtension;     // without the dot
        QString Title;                // empty: the dialog's own title
        QString InitialPath;          // a folder, or a proposed file path for saving
        bool ReadOnlyAllowed = false; // opening: files that cannot be written are taken too
    };

    // A file chosen in a save dialog with several filters, and the filter chosen (from 0).
    struct TFileChoice {
        QString Path;
        int Filter = 0;
    };

    // A whole number asked for in a small dialog.
    struct TIntegerQuery {
        QString Title;
        QString Label;
        int Value = 0;
        int Minimum = 0;
        int Maximum = 0;
    };

    virtual ~TStdDialogs() = default;

    virtual TMsgResult MessageBox(QWidget* parent, const QString& text, TMsgIcon icon,
                                  TMsgButtons buttons) = 0;
    virtual std::optional<TColor> ChooseColor(QWidget* parent, TColor initial,
                                              TColorChooserKind kind) = 0;
    virtual std::optional<TTarvoFont> ChooseFont(QWidget* parent, const TTarvoFont& initial) = 0;
    virtual std::optional<QString> OpenFileName(QWidget* parent,
                                                const TFileDialogOptions& options) = 0;
    virtual std::optional<QString> SaveFileName(QWidget* parent,
                                                const TFileDialogOptions& options) = 0;
    // As SaveFileName over several filters; a name typed without an extension gets the one of
    // the filter chosen.
    virtual std::optional<TFileChoice> SaveFileChoice(QWidget* parent,
                                                      const TFileDialogOptions& options) = 0;
    // The number within Minimum..Maximum, or nothing on cancel.
    virtual std::optional<int> AskInteger(QWidget* parent, const TIntegerQuery& query) = 0;
    // Page setup on the given printer, margins in millimetres; false on cancel.
    virtual bool PageSetup(QWidget* parent, QPrinter& printer) = 0;
    // Opens a web or mailto address with the desktop's default program.
    virtual void OpenUrl(const QUrl& url) = 0;
};

// The dialogs in force: the platform's own unless a test has installed others.
TStdDialogs& StdDialogs();
// Installs `dialogs` (not owned) in place of the platform's; nullptr restores them.
void SetStdDialogs(TStdDialogs* dialogs);
