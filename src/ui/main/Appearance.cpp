/*
 * Switches the whole application between a table of built-in themes and the look the desktop had
 * at start. The setters only record what is wanted and then call Apply, which works out the look
 * from FActive and FSkinName, compares it with FApplied and changes the style and palette only on
 * a difference. The desktop's style name and palette are saved when the manager is built, so a
 * QApplication must exist by then.
 */
#include "ui/main/Appearance.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// A built-in theme: its name, kept in the settings as it is here and shown translated, the
// style it draws with and the colours of its palette.
struct TTheme {
    const char* Name;
    const char* Style;
    QRgb Window, WindowText, Base, AlternateBase, Text, Button, ButtonText, Highlight,
        HighlightedText, Light, Mid, Dark;
};

// Four looks that stand apart from each other and from a desktop's usual grey: a green one,
// the blue and beige of an older desktop, a red and gold one, and a dark one.
constexpr TTheme Themes[] = {
    {QT_TRANSLATE_NOOP("TSkinManager", "TheFrog (внутренний)"), "Fusion", 0xDCE9CF, 0x1E3312,
     0xF6FBF0, 0xE8F2DD, 0x1E3312, 0xB9D69A, 0x1E3312, 0x4F8A2B, 0xFFFFFF, 0xF0F7E8, 0x8DB36A,
     0x4C6B33},
    {QT_TRANSLATE_NOOP("TSkinManager", "XPLuna (внутренний)"), "Windows", 0xECE9D8, 0x000000,
     0xFFFFFF, 0xF3F1E6, 0x000000, 0xE3E0CE, 0x000000, 0x316AC5, 0xFFFFFF, 0xFFFFFF, 0xACA899,
     0x716F64},
    {QT_TRANSLATE_NOOP("TSkinManager", "Beijing (внутренний)"), "Fusion", 0xF3DFB8, 0x4A0D0D,
     0xFFF8E8, 0xF8EBD0, 0x3A0A0A, 0xD9A441, 0x3A0A0A, 0xB3261E, 0xFFF3C4, 0xFCEFD2, 0xB8853A,
     0x7A4A16},
    {QT_TRANSLATE_NOOP("TSkinManager", "Acryl (внутренний)"), "Fusion", 0x30343C, 0xE8ECF2,
     0x23262C, 0x2B2F36, 0xE8ECF2, 0x3D434D, 0xE8ECF2, 0x3E8ED0, 0xFFFFFF, 0x4A515C, 0x30353D,
     0x1A1D22},
};

const TTheme* FindTheme(const QString& name) {
    for (const TTheme& theme : Themes)
        if (name == QString::fromUtf8(theme.Name))
            return &theme;
    // Null sends Apply to the desktop's look, so an unknown name is no error.
    return nullptr;
}

QPalette ThemePalette(const TTheme& t) {
    QPalette p(QColor(t.Button), QColor(t.Window));
    p.setColor(QPalette::Window, QColor(t.Window));
    p.setColor(QPalette::WindowText, QColor(t.WindowText));
    p.setColor(QPalette::Base, QColor(t.Base));
    p.setColor(QPalette::AlternateBase, QColor(t.AlternateBase));
    p.setColor(QPalette::Text, QColor(t.Text));
    p.setColor(QPalette::Button, QColor(t.Button));
    p.setColor(QPalette::ButtonText, QColor(t.ButtonText));
    p.setColor(QPalette::Highlight, QColor(t.Highlight));
    p.setColor(QPalette::HighlightedText, QColor(t.HighlightedText));
    p.setColor(QPalette::Light, QColor(t.Light));
    // Midlight and Shadow have no column in the table and are derived. A factor of 110 divides the
    // brightness by 1.1: TheFrog's Light, 0xF0F7E8, goes from 247 to about 224.
    p.setColor(QPalette::Midlight, QColor(t.Light).darker(110));
    p.setColor(QPalette::Mid, QColor(t.Mid));
    p.setColor(QPalette::Dark, QColor(t.Dark));
    p.setColor(QPalette::Shadow, QColor(t.Dark).darker(150));
    p.setColor(QPalette::ToolTipBase, QColor(t.Base));
    p.setColor(QPalette::ToolTipText, QColor(t.Text));
    p.setColor(QPalette::PlaceholderText, QColor(t.Mid));
    p.setColor(QPalette::Link, QColor(t.Highlight));
    // These must follow the calls above, since setColor without a group fills the disabled group
    // too and would overwrite them.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(t.Mid));
    return p;
}

void SetLook(const QString& styleName, const QPalette& palette) {
    // Themes may share a style: going from TheFrog to Acryl keeps Fusion and changes only the
    // palette. If the factory does not know the style it returns null, and the old style stays
    // under the new palette.
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0)
        if (QStyle* style = QStyleFactory::create(styleName))
            QApplication::setStyle(style);
    QApplication::setPalette(palette);
}

} // namespace

// The desktop's look is read in the initialisers, before Apply replaces it. Skinning starts
// switched on, so the default theme is in force as soon as the manager exists.
TSkinManager::TSkinManager(QObject* owner)
    : QObject(owner), FSkinName(DefaultSkinName()), FDesktopStyle(QApplication::style()->name()),
      FDesktopPalette(QApplication::palette()) {
    Apply();
}

TSkinManager::~TSkinManager() {
    if (!FApplied.isEmpty())
        SetLook(FDesktopStyle, FDesktopPalette);
}

const QStringList& TSkinManager::InternalSkins() {
    static const QStringList names = [] {
        QStringList list;
        for (const TTheme& theme : Themes)
            list << QString::fromUtf8(theme.Name);
        return list;
    }();
    return names;
}

QString TSkinManager::ShownName(const QString& name) { return tr(name.toUtf8().constData()); }

void TSkinManager::SetSkinName(const QString& name) {
    FSkinName = name;
    Apply();
}

void TSkinManager::SetActive(bool active) {
    FActive = active;
    Apply();
}

void TSkinManager::Apply() {
    // The theme is null both when skinning is off and when the name is unknown; either way the
    // wanted name is empty, which stands for the desktop's look.
    const TTheme* theme = FActive ? FindTheme(FSkinName) : nullptr;
    const QString wanted = theme ? FSkinName : QString();
    // Choosing a theme while skinning is off stops here, as both names are empty; the choice waits
    // in FSkinName for SetActive.
    if (wanted == FApplied)
        return;
    if (theme)
        SetLook(QString::fromLatin1(theme->Style), ThemePalette(*theme));
    else
        SetLook(FDesktopStyle, FDesktopPalette);
    FApplied = wanted;
}

void TSkinManager::RepaintAll() const {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}
