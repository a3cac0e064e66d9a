#pragma once

#include <QObject>

class QActionGroup;
class QMenu;
class TSkinManager;

// The Appearance menu: one checkable item for each built-in theme, holding the theme's name,
// and one for the desktop's own look ("Стандартный"), the item of the look in force checked.
class TAppearanceMenu : public QObject {
    Q_OBJECT
public:
    TAppearanceMenu(QMenu& menu, TSkinManager& skinManager);

    void AppearanceItemClick(QObject* sender);

private:
    TSkinManager& FSkins;
    QActionGroup* AppearanceGroup;
};
