/*
 * Fills a menu with one item for each built-in theme and a last one for the desktop's look, and
 * passes the user's choice to the skin manager. Each theme item carries its full name as data,
 * because its caption is shortened. The check marks are set from the manager's state once, while
 * the menu is built.
 */
#include "ui/main/AppearanceMenu.h"

#include "ui/main/Appearance.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

TAppearanceMenu::TAppearanceMenu(QMenu& menu, TSkinManager& skinManager)
    : QObject(&menu), FSkins(skinManager), AppearanceGroup(new QActionGroup(this)) {
    AppearanceGroup->setObjectName(QStringLiteral("AppearanceGroup"));
    AppearanceGroup->setExclusive(true);
    const auto addItem = [this, &menu](const QString& caption, const QString& hint, bool checked,
                                       const QString& name, const QString& skin) {
        auto* item = new QAction(caption, AppearanceGroup);
        item->setObjectName(name);
        item->setData(skin);
        item->setStatusTip(hint);
        item->setToolTip(hint);
        item->setCheckable(true);
        item->setChecked(checked);
        connect(item, &QAction::triggered, this, [this, item] { AppearanceItemClick(item); });
        menu.addAction(item);
    };
    const QStringList& skins = TSkinManager::InternalSkins();
    for (qsizetype i = 0; i < skins.size(); ++i) {
        const QString& name = skins[i];
        // The caption is the part before the first blank: "TheFrog (внутренний)" becomes
        // "TheFrog", and the full name goes to the hint.
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        addItem(blank < 0 ? name : name.left(blank), TSkinManager::ShownName(name),
                FSkins.Active() && FSkins.SkinName() == name,
                QStringLiteral("miAppearance%1").arg(i), name);
    }
    addItem(tr("Стандартный"), tr("Стандартный"), !FSkins.Active(),
            QStringLiteral("miAppearanceStd"), QString());
}

void TAppearanceMenu::AppearanceItemClick(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return;
    if (item->objectName() == QStringLiteral("miAppearanceStd")) {
        FSkins.SetActive(false);
        return;
    }
    // The name is set before skinning is switched on, so the look changes once, straight to the
    // chosen theme and not by way of the one remembered before.
    FSkins.SetSkinName(item->data().toString());
    if (!FSkins.Active())
        FSkins.SetActive(true);
}
