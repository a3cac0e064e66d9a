/*
 * Puts Qt's dialogs, message boxes and desktop services behind the TStdDialogs interface.
 * StdDialogs() hands out either the installed object or one process-wide platform object, so a
 * caller meets the same calls in both cases. Most methods build a dialog on the stack, fill it
 * from the arguments, run it modally and turn a cancel into an empty optional or false. Colours
 * cross the border as integers with red in the low byte, and fonts as TTarvoFont, so the helpers
 * at the top convert both ways.
 */
#include "ui/common/StdDialogs.h"

#include "render/QtColor.h"
#include "ui/common/TarvoApplication.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

// Red goes into the low byte and blue into the third, the reverse of the usual RRGGBB order: red
// 255, green 128, blue 0 gives 255 + 128 * 256 = 0x0080FF. Alpha is dropped.
TColor FromQColor(const QColor& color) {
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// The sixteen colours a font's colour is picked from, with their names.
struct TNamedColor {
    TColor Color;
    const char* Name;
};
// The values have red in the low byte too, so 0x0000FF is red and 0xFF0000 blue. The names are
// only marked for translation here and are translated when the list is filled; the order is the
// order shown.
constexpr TNamedColor FontColors[] = {
    {0x000000, QT_TRANSLATE_NOOP("TStdDialogs", "Черный")},
    {0x000080, QT_TRANSLATE_NOOP("TStdDialogs", "Бордовый")},
    {0x008000, QT_TRANSLATE_NOOP("TStdDialogs", "Зеленый")},
    {0x008080, QT_TRANSLATE_NOOP("TStdDialogs", "Оливковый")},
    {0x800000, QT_TRANSLATE_NOOP("TStdDialogs", "Темно-синий")},
    {0x800080, QT_TRANSLATE_NOOP("TStdDialogs", "Фиолетовый")},
    {0x808000, QT_TRANSLATE_NOOP("TStdDialogs", "Сине-зеленый")},
    {0x808080, QT_TRANSLATE_NOOP("TStdDialogs", "Серый")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("TStdDialogs", "Серебристый")},
    {0x0000FF, QT_TRANSLATE_NOOP("TStdDialogs", "Красный")},
    {0x00FF00, QT_TRANSLATE_NOOP("TStdDialogs", "Лайм")},
    {0x00FFFF, QT_TRANSLATE_NOOP("TStdDialogs", "Желтый")},
    {0xFF0000, QT_TRANSLATE_NOOP("TStdDialogs", "Синий")},
    {0xFF00FF, QT_TRANSLATE_NOOP("TStdDialogs", "Фуксия")},
    {0xFFFF00, QT_TRANSLATE_NOOP("TStdDialogs", "Голубой")},
    {0xFFFFFF, QT_TRANSLATE_NOOP("TStdDialogs", "Белый")},
};

// The context must be the same string as in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and returns the source text.
QString Translated(const char* text) { return QCoreApplication::translate("TStdDialogs", text); }

QIcon Swatch(TColor color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

// A size of zero or less is not passed on, since Qt refuses such point sizes; the font then keeps
// Qt's default size.
QFont ToQFont(const TTarvoFont& font) {
    QFont result(font.Name);
    if (font.Size > 0)
        result.setPointSize(font.Size);
    result.setBold(font.Style & fsBold);
    result.setItalic(font.Style & fsItalic);
    result.setUnderline(font.Style & fsUnderline);
    result.setStrikeOut(font.Style & fsStrikeOut);
    return result;
}

// Qt's font dialog offers no colour; a colour list is added to its effects, where the
// chooser of the Windows program had it.
QComboBox* AddColorChoice(QFontDialog& dialog, TColor initial) {
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("cbFontColor"));
    for (const TNamedColor& c : FontColors)
        combo->addItem(Swatch(c.Color), Translated(c.Name), c.Color);
    // Looks the colour up by its value, not its name. One outside the table gets an entry of its
    // own at the end, so that accepting the dialog untouched gives back the colour it was opened
    // with.
    int index = combo->findData(initial);
    if (index < 0) {
        combo->addItem(Swatch(initial), Translated(QT_TRANSLATE_NOOP("TStdDialogs", "Другой")),
                       initial);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);

    // The sample line is found by the object name Qt gives it inside its own dialog. Where there
    // is none, the list still works and only the preview keeps its colour.
    auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    const auto showColor = [sample, combo] {
        if (!sample)
            return;
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Text, ToQColor(combo->currentData().toInt()));
        sample->setPalette(palette);
    };
    // Connected after the starting index is set, so the first colouring of the sample is the
    // direct call that follows.
    QObject::connect(combo, &QComboBox::currentIndexChanged, &dialog, showColor);
    showColor();

    auto* label = new QLabel(Translated(QT_TRANSLATE_NOOP("TStdDialogs", "&Цвет:")), &dialog);
    label->setBuddy(combo);
    QGroupBox* effects = nullptr;
    // Picks the last group box that has a button in it, which tells the effects with their check
    // boxes from a box without buttons.
    for (auto* box : dialog.findChildren<QGroupBox*>())
        if (box->findChild<QAbstractButton*>())
            effects = box;
    // Tries the effects' layout, then the dialog's own. With neither a box layout, the two widgets
    // are hidden rather than left floating over the dialog; the list then still holds the initial
    // colour, so the caller reads that back.
    if (auto* layout = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr) {
        layout->addWidget(label);
        layout->addWidget(combo);
    } else if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout())) {
        layout->addWidget(label);
        layout->addWidget(combo);
    } else {
        label->hide();
        combo->hide();
    }
    return combo;
}

// An existing folder is only opened. For a path such as /home/a/plan.dtx the folder /home/a is
// opened if it exists, and plan.dtx is proposed in either case, so a vanished folder does not lose
// the name.
void SetFileDialogStart(QFileDialog& dialog, const QString& initialPath) {
    if (initialPath.isEmpty())
        return;
    const QFileInfo info(initialPath);
    if (info.isDir()) {
        dialog.setDirectory(initialPath);
        return;
    }
    if (QFileInfo(info.absolutePath()).isDir())
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

// Holds no state of its own, so one object can serve all callers. The translation context is that
// of the base class, the same one Translated() uses.
class TPlatformDialogs : public TStdDialogs {
    Q_DECLARE_TR_FUNCTIONS(TStdDialogs)

public:
    TMsgResult MessageBox(QWidget* parent, const QString& text, TMsgIcon icon,
                          TMsgButtons buttons) override {
        // Indexed by the ordinal of TMsgIcon, so the order must follow that enum: Warning is 2 and
        // takes the third entry.
        static constexpr QMessageBox::Icon Icons[] = {QMessageBox::Information,
                                                      QMessageBox::Question, QMessageBox::Warning,
                                                      QMessageBox::Critical};
        QMessageBox box(Icons[int(icon)], ApplicationTitle, text, QMessageBox::NoButton, parent);
        // The text holds file names and what files hold: markup in them is shown as it stands,
        // never drawn or followed as a link.
        box.setTextFormat(Qt::PlainText);
        if (buttons == TMsgButtons::YesNoCancel) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.button(QMessageBox::Yes)->setText(tr("&Да"));
            box.button(QMessageBox::No)->setText(tr("&Нет"));
            box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
            box.setDefaultButton(QMessageBox::Yes);
            // Escape and closing the window count as Cancel, never as No.
            box.setEscapeButton(QMessageBox::Cancel);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
            box.button(QMessageBox::Ok)->setText(tr("ОК"));
        }
        switch (box.exec()) {
        case QMessageBox::Ok:
            return TMsgResult::Ok;
        case QMessageBox::Yes:
            return TMsgResult::Yes;
        case QMessageBox::No:
            return TMsgResult::No;
        // Reached by Cancel. A box with the OK button alone does not come here when closed,
        // because Qt treats a single button as the escape button too.
        default:
            return TMsgResult::Cancel;
        }
    }

    std::optional<TColor> ChooseColor(QWidget* parent, TColor initial, TColorChooserKind) override {
        // Qt's chooser always shows the basic and the custom colours together with the
        // picker, which is what the grid asks for; both kinds therefore look the same.
        const QColor chosen = QColorDialog::getColor(ShownQColor(initial), parent, tr("Цвет"));
        // Qt reports a cancelled chooser as an invalid colour; black is a valid one and passes.
        if (!chosen.isValid())
            return std::nullopt;
        return FromQColor(chosen);
    }

    std::optional<TTarvoFont> ChooseFont(QWidget* parent, const TTarvoFont& initial) override {
        // The dialog lists the installed families; a font such as Arial is drawn with its
        // stand-in, which the dialog shows. Its name is kept unless another family is chosen.
        QFont start = ToQFont(initial);
        // Replaces the requested family by the one really drawn, so that the dialog can find and
        // select it in its list.
        start.setFamily(QFontInfo(start).family());
        QFontDialog dialog(parent);
        // AddColorChoice looks for child widgets and layouts, which only Qt's own dialog has; a
        // native one would leave it nothing to extend.
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        dialog.setCurrentFont(start);
        dialog.setWindowTitle(tr("Шрифт"));
        // Read back from the dialog, not taken from start, so the comparison after closing is with
        // what the dialog itself reported before the user touched it.
        const QString shownFamily = dialog.currentFont().family();
        QComboBox* color = AddColorChoice(dialog, initial.Color);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QFont font = dialog.selectedFont();
        // Starts from the initial font, so whatever is not set below keeps its value. If Arial was
        // shown as another family and that family is still selected, the name stays Arial.
        TTarvoFont result = initial;
        if (font.family() != shownFamily)
            result.Name = font.family();
        // Qt gives -1 as the point size of a font sized in pixels; the initial size is kept then.
        if (font.pointSize() > 0)
            result.Size = font.pointSize();
        result.Style = TFontStyles((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                   (font.underline() ? fsUnderline : 0) |
                                   (font.strikeOut() ? fsStrikeOut : 0));
        result.Color = color->currentData().toInt();
        return result;
    }

    std::optional<QString> OpenFileName(QWidget* parent,
                                        const TFileDialogOptions& options) override {
        QFileDialog dialog(parent, options.Title, QString(), options.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(options.DefaultExtension);
        SetFileDialogStart(dialog, options.InitialPath);
        // The same dialog is run again after a refusal, so the user goes on from where they were.
        // The loop ends with a path that is accepted, with a cancel or with an empty selection.
        while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            const QString path = dialog.selectedFiles().constFirst();
            // The write check is made only when the caller does not take read-only files.
            if (options.ReadOnlyAllowed || QFileInfo(path).isWritable())
                return path;
            MessageBox(&dialog,
                       tr("Файл \"%1\" доступен только для чтения.\n"
                          "Выберите другой файл.")
                           .arg(path),
                       TMsgIcon::Warning, TMsgButtons::Ok);
        }
        return std::nullopt;
    }

    std::optional<QString> SaveFileName(QWidget* parent,
                                        const TFileDialogOptions& options) override {
        QFileDialog dialog(parent, options.Title, QString(), options.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user type a name that does not exist yet, which ExistingFile would
        // refuse.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(options.DefaultExtension);
        SetFileDialogStart(dialog, options.InitialPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    std::optional<TFileChoice> SaveFileChoice(QWidget* parent,
                                              const TFileDialogOptions& options) override {
        // Kept as a list because the position of the chosen filter in it is the number returned.
        const QStringList filters = options.Filter.split(QStringLiteral(";;"));
        QFileDialog dialog(parent, options.Title);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(options.DefaultExtension);
        // A name typed without an extension takes the one of the filter it was saved under.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                // Takes the first extension in the filter: "Images (*.png *.bmp)" gives png. A
                // filter such as "*.*" does not match, and the suffix set before stays in force.
                static const QRegularExpression extension(QStringLiteral(R"(\*\.(\w+))"));
                const auto match = extension.match(filter);
                if (match.hasMatch())
                    dialog.setDefaultSuffix(match.captured(1));
            });
        SetFileDialogStart(dialog, options.InitialPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // The filter is found again by its text, so the second of three gives 1. A text that is
        // not in the list gives -1, which is raised to 0, the first filter.
        return TFileChoice{
            dialog.selectedFiles().constFirst(),
            int(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0))};
    }

    std::optional<int> AskInteger(QWidget* parent, const TIntegerQuery& query) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(query.Title.isEmpty() ? ApplicationTitle : query.Title);
        dialog.setLabelText(query.Label);
        dialog.setInputMode(QInputDialog::IntInput);
        // The range comes before the value: the number field starts with Qt's 0 to 99, and a value
        // of 150 set first would be cut to 99.
        dialog.setIntRange(query.Minimum, query.Maximum);
        dialog.setIntValue(query.Value);
        dialog.setOkButtonText(tr("ОК"));
        dialog.setCancelButtonText(tr("Отмена"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.intValue();
    }

    bool PageSetup(QWidget* parent, QPrinter& printer) override {
        // The print dialog of the desktop chooses the printer (a CUPS queue or a PDF file)
        // and, under its properties, the paper, the orientation and the margins.
        QPrintDialog dialog(&printer, parent);
        // The dialog works on the caller's printer directly, so the choices are left in that
        // object and only the acceptance is returned. Selection, page range and current page are
        // switched off, as this call sets up a page and prints nothing.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    }

    void OpenUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

// Not owned: whoever installs an object keeps it alive until it is replaced or nullptr is set.
TStdDialogs* InstalledDialogs = nullptr;

} // namespace

// The platform object is made on the first call and lives to the end of the process. The pointer
// is looked at on each call, so a change takes effect from the next one; a reference kept from
// before still points to the earlier object.
TStdDialogs& StdDialogs() {
    static TPlatformDialogs platform;
    return InstalledDialogs ? *InstalledDialogs : platform;
}

void SetStdDialogs(TStdDialogs* dialogs) { InstalledDialogs = dialogs; }
