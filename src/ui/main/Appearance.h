#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>

// The program's look: one of the built-in themes, each a Qt style with a palette of its own,
// or the desktop's own style when skinning is off. The look is the application's, so every
// window of the program, dialogs included, follows it. The desktop's look is put back when
// the manager goes.
class TSkinManager : public QObject {
    Q_OBJECT
public:
    explicit TSkinManager(QObject* owner = nullptr);
    ~TSkinManager() override;

    // The names of the built-in themes, in menu order, as the settings file keeps them.
    static const QStringList& InternalSkins();
    // A built-in theme's name as the interface shows it; any other name as it is.
    static QString ShownName(const QString& name);
    // The theme used until the settings say otherwise.
    static QString DefaultSkinName() { return InternalSkins().constFirst(); }

    const QString& SkinName() const { return FSkinName; }
    // A name that is no built-in theme is kept as it is; the windows then keep the desktop's
    // look while skinning is on.
    void SetSkinName(const QString& name);
    bool Active() const { return FActive; }
    void SetActive(bool active);
    // The look in force: a built-in theme's name, or empty for the desktop's own.
    const QString& AppliedSkin() const { return FApplied; }

    // Repaints every window of the program.
    void RepaintAll() const;

private:
    void Apply();

    QString FSkinName;
    bool FActive = true;
    QString FApplied;
    QString FDesktopStyle;
    QPalette FDesktopPalette;
};
