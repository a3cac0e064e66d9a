#include "ui/main/UMain.h"

#include "ui/main/Appearance.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void TfrmMain::BuildAppearanceMenu() {
    AppearanceGroup = new QActionGroup(this);
    AppearanceGroup->setExclusive(true);
    const auto addItem = [this](const QString& caption, const QString& hint, bool checked,
                                const QString& name) {
        auto* item = new QAction(caption, AppearanceGroup);
        item->setObjectName(name);
        item->setStatusTip(hint);
        item->setToolTip(hint);
        item->setCheckable(true);
        item->setChecked(checked);
        connect(item, &QAction::triggered, this, [this, item] { AppearanceItemClick(item); });
        mnuAppearance->addAction(item);
    };
    const QStringList& skins = TSkinManager::InternalSkins();
    for (qsizetype i = 0; i < skins.size(); ++i) {
        const QString& name = skins[i];
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        addItem(blank < 0 ? name : name.left(blank), name,
                FSkinManager->Active() && FSkinManager->SkinName() == name,
                QStringLiteral("miAppearance%1").arg(i));
    }
    addItem(QStringLiteral("Стандартный"), QStringLiteral("Стандартный"), !FSkinManager->Active(),
            QStringLiteral("miAppearanceStd"));
}

void TfrmMain::AppearanceItemClick(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return;
    if (item->objectName() == QStringLiteral("miAppearanceStd")) {
        FSkinManager->SetActive(false);
        return;
    }
    FSkinManager->SetSkinName(item->statusTip());
    if (!FSkinManager->Active())
        FSkinManager->SetActive(true);
}
