// "Сохранить график как" in every format it offers.
#include "DialogTestSupport.h"
#include "MainTestSupport.h"

#include "render/EmfStream.h"
#include "render/PictureFiles.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <uemf.h>

#include <cstring>

namespace {

// A file that cannot be opened reads as empty, which Kind then reports as "none".
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the file's first bytes say it is.
QString Kind(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    // An EMF header carries its signature at byte 40, after other fields, so the start of the file
    // does not settle it. The size test makes sure that all four bytes are there.
    if (bytes.size() > 44 && bytes.mid(40, 4) == " EMF")
        return QStringLiteral("emf");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("%PDF-"))
        return QStringLiteral("pdf");
    // Looked for anywhere, because an XML declaration or comment may stand before the element. It
    // comes after the formats with a fixed signature, so those are settled first.
    if (bytes.contains("<svg"))
        return QStringLiteral("svg");
    return bytes.isEmpty() ? QStringLiteral("none") : QStringLiteral("other");
}

TEST_F(MainWindowTest, TheExportOffersEmfFirstThenSvgPdfAndPng) {
    auto w = Start();
    // No value stands for a cancelled dialog: the test needs only what the dialog was asked.
    FDialogs.SaveAnswers = {std::nullopt};
    Trigger(Action(*w, "acFileSaveChart"));
    ASSERT_EQ(FDialogs.SaveAsked.size(), 1u);
    EXPECT_EQ(
        FDialogs.SaveAsked[0].Filter.split(QStringLiteral(";;")),
        (QStringList{"Enhanced Metafiles (*.emf)", "Scalable Vector Graphics (*.svg)",
                     "Portable Document Format (*.pdf)", "Portable Network Graphics (*.png)"}));
    EXPECT_EQ(FDialogs.SaveAsked[0].DefaultExtension, QStringLiteral("emf"));
}

TEST_F(MainWindowTest, TheNamesExtensionOrElseTheFilterChoosesTheWriter) {
    auto w = Start();
    // Filter counts from 0 in the order EMF, SVG, PDF, PNG. A known extension wins over it in
    // either case of letters, so "c.emf" with filter 3 is still an EMF. An unknown extension or
    // none leaves the choice to the filter: "d.report" with 1 is an SVG, "h" with 3 a PNG.
    const struct {
        const char* Name;
        int Filter;
        const char* Kind;
    } cases[] = {
        {"a.svg", 0, "svg"},    {"b.PDF", 0, "pdf"},    {"c.emf", 3, "emf"}, {"d.report", 1, "svg"},
        {"e.report", 2, "pdf"}, {"f.report", 0, "emf"}, {"g.png", 0, "png"}, {"h", 3, "png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = FDir.filePath(QString::fromUtf8(c.Name));
        FDialogs.SaveAnswers = {path};
        FDialogs.SaveFilterAnswers = {c.Filter};
        // A resolution is asked for only when a PNG is written, so only those cases supply an
        // answer. The check that no answers remain shows that it was used.
        if (QString::fromUtf8(c.Kind) == u"png")
            FDialogs.IntegerAnswers = {std::optional<int>(96)};
        Trigger(Action(*w, "acFileSaveChart"));
        EXPECT_EQ(Kind(path), QString::fromUtf8(c.Kind));
        EXPECT_TRUE(Framed(w->Preview().Picture()));
        EXPECT_TRUE(FDialogs.IntegerAnswers.empty());
    }
    // Exporting is not saving: the document keeps its name and its unmodified state.
    EXPECT_FALSE(w->Document().Modified());
    EXPECT_EQ(w->Document().FileName(), UntitledName);
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(MainWindowTest, TheEmfFrameIsTheChartsSizeRoundedAsTheRendererRoundsIt) {
    auto w = Start();
    // The frame is in hundredths of a millimetre, so 297.5 mm becomes 29750. Sizes out of range
    // are held to the limits: 1e12 gives the largest side and -1e12 gives 1.
    const struct {
        double WidthMm, HeightMm;
        int32_t Right, Bottom;
    } cases[] = {{297.5, 210.75, 29750, 21075}, {1e12, -1e12, MaxEmfFrameSide, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.WidthMm << " x " << c.HeightMm);
        Edit(*w, [&](TTarvoChart& chart) { chart.SetWidth(c.WidthMm); });
        Edit(*w, [&](TTarvoChart& chart) { chart.SetHeight(c.HeightMm); });
        const QString path = FDir.filePath(QStringLiteral("chart.emf"));
        FDialogs.SaveAnswers = {path};
        Trigger(Action(*w, "acFileSaveChart"));
        const QByteArray bytes = ReadAll(path);
        // The copy below reads a whole header, so a shorter file has to stop the test here.
        ASSERT_GE(bytes.size(), qsizetype(sizeof(U_EMRHEADER)));
        U_EMRHEADER header;
        // Copied out because the byte array gives no promise of the alignment that the structure
        // needs.
        std::memcpy(&header, bytes.constData(), sizeof header);
        EXPECT_EQ(header.rclFrame.left, 0);
        EXPECT_EQ(header.rclFrame.top, 0);
        EXPECT_EQ(header.rclFrame.right, c.Right);
        EXPECT_EQ(header.rclFrame.bottom, c.Bottom);
    }
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(MainWindowTest, APngIsWrittenAtTheChosenResolutionThreeHundredAtFirst) {
    auto w = Start();
    const QString path = FDir.filePath(QStringLiteral("chart.png"));
    FDialogs.SaveAnswers = {path};
    FDialogs.IntegerAnswers = {std::optional<int>(300)};
    Trigger(Action(*w, "acFileSaveChart"));
    ASSERT_EQ(FDialogs.IntegersAsked.size(), 1u);
    const TStdDialogs::TIntegerQuery& asked = FDialogs.IntegersAsked[0];
    EXPECT_EQ(asked.Value, 300);
    EXPECT_EQ(asked.Minimum, MinPngDotsPerInch);
    EXPECT_EQ(asked.Maximum, MaxPngDotsPerInch);
    EXPECT_TRUE(asked.Label.contains(QStringLiteral("точек на дюйм")));
    const QImage image(path);
    // The chart is 297 × 210 mm: 297 / 25.4 × 300 is 3507.9 and 210 / 25.4 × 300 is 2480.3,
    // rounded to whole pixels.
    EXPECT_EQ(image.size(), QSize(3508, 2480));
    // The image keeps whole dots per metre, so 300 dpi comes back only nearly exact, hence the
    // tolerance.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.5);
    // The picture without the outline of its chart area, as the EMF export writes it.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));

    // The resolution chosen is offered next time; cancelling it writes nothing.
    FDialogs.SaveAnswers = {path, path};
    // The first export takes 150 and halves the picture's sides; the second is cancelled at the
    // question.
    FDialogs.IntegerAnswers = {std::optional<int>(150), std::nullopt};
    Trigger(Action(*w, "acFileSaveChart"));
    EXPECT_EQ(QImage(path).size(), QSize(1754, 1240));
    // Removed so that a file found after the cancelled export could only have come from it.
    QFile::remove(path);
    Trigger(Action(*w, "acFileSaveChart"));
    // The last question belongs to the cancelled export and offers the 150 chosen in the one
    // before.
    EXPECT_EQ(FDialogs.IntegersAsked.back().Value, 150);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(Framed(w->Preview().Picture()));
}

} // namespace

namespace {

// The platform's own dialogs, with no test dialogs installed.
TEST(PlatformDialogs, ANameTypedWithoutExtensionTakesTheOneOfTheFilterChosen) {
    QTemporaryDir dir;
    TStdDialogs::TFileDialogOptions options;
    options.Filter =
        QStringLiteral("Enhanced Metafiles (*.emf);;Portable Network Graphics (*.png)");
    options.DefaultExtension = QStringLiteral("emf");
    options.InitialPath = dir.path();
    // The first function opens the dialog and gives its result; the second works the dialog as a
    // user would while it is open.
    const auto choice = RunModal<std::optional<TStdDialogs::TFileChoice>>(
        [&] { return StdDialogs().SaveFileChoice(nullptr, options); },
        [](QDialog& dialog) {
            auto* types = Child<QComboBox>(dialog, QStringLiteral("fileTypeCombo"));
            auto* name = Child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
            if (!types || !name)
                return;
            EXPECT_EQ(types->currentText(), QStringLiteral("Enhanced Metafiles (*.emf)"));
            // Chosen as a user chooses it, with the keyboard.
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(types->currentIndex(), 1);
            name->setText(QStringLiteral("chart"));
            QTest::keyClick(name, Qt::Key_Return);
        });
    ASSERT_TRUE(choice.has_value());
    // The extension comes from the filter chosen, although the default extension in the options is
    // "emf".
    EXPECT_EQ(choice->Path, QDir(dir.path()).filePath(QStringLiteral("chart.png")));
    EXPECT_EQ(choice->Filter, 1);
}

TEST(PlatformDialogs, ANumberIsAskedWithinItsRange) {
    // The query starts at 300 and allows 10 to 2400.
    const TStdDialogs::TIntegerQuery query{QStringLiteral("Сохранить график как"),
                                           QStringLiteral("Разрешение PNG, точек на дюйм:"), 300,
                                           10, 2400};
    const auto typed =
        RunModal<std::optional<int>>([&] { return StdDialogs().AskInteger(nullptr, query); },
                                     [](QDialog& dialog) {
                                         auto* spin = dialog.findChild<QSpinBox*>();
                                         ASSERT_NE(spin, nullptr);
                                         EXPECT_EQ(spin->value(), 300);
                                         EXPECT_EQ(spin->maximum(), 2400);
                                         // A spin box holds a value above its maximum to that
                                         // maximum, so 5000 becomes the 2400 expected below.
                                         spin->setValue(5000);
                                         QTest::keyClick(spin, Qt::Key_Return);
                                     });
    EXPECT_EQ(typed, std::optional<int>(2400));
    const auto cancelled =
        RunModal<std::optional<int>>([&] { return StdDialogs().AskInteger(nullptr, query); },
                                     [](QDialog& dialog) { dialog.reject(); });
    // Cancelling gives no number at all, not the 300 that the dialog started with.
    EXPECT_EQ(cancelled, std::nullopt);
}

} // namespace
