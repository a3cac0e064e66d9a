/*
 * Lists the copies of unsaved charts and returns what the user wants done with them. The
 * constructor fills the list in the order of the entries, SelectionChanged keeps the buttons in
 * step with the selection, and Answer stores the answer with the chosen rows before closing the
 * dialog. ChooseRecovery wraps this in one modal call.
 */
#include "ui/dialogs/RecoveryDialog.h"

#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmRecovery::TfrmRecovery(const std::vector<TRecoveryListEntry>& entries, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Восстановление диаграмм"));
    auto* layout = new QVBoxLayout(this);
    auto* text = Named(new QLabel(tr("Программа завершилась, не сохранив изменения этих "
                                     "диаграмм.\nИх &копии можно восстановить:"),
                                  this),
                       "lblText");
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);

    lvCopies = Named(new QTreeWidget(this), "lvCopies");
    lvCopies->setRootIsDecorated(false);
    lvCopies->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvCopies->setHeaderLabels({tr("Диаграмма"), tr("Время копии")});
    lvCopies->setAccessibleName(tr("Копии диаграмм"));
    for (const TRecoveryListEntry& entry : entries) {
        const QFileInfo original(entry.Original);
        auto* item = new QTreeWidgetItem(lvCopies);
        // An absolute path is shortened to its file name, and any other text is shown as it
        // stands; the tooltip carries the full text in both cases.
        item->setText(0, original.isAbsolute() ? original.fileName() : entry.Original);
        item->setToolTip(0, QDir::toNativeSeparators(entry.Original));
        item->setText(1, QLocale().toString(entry.Time, QLocale::ShortFormat));
    }
    lvCopies->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvCopies->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Making the first row current also selects it, so Restore is available at once. An empty list
    // has no first row to take.
    if (lvCopies->topLevelItemCount() > 0)
        lvCopies->setCurrentItem(lvCopies->topLevelItem(0));
    text->setBuddy(lvCopies);
    layout->addWidget(lvCopies);

    auto* buttons = Named(new QDialogButtonBox(this), "FButtons");
    btnRestore =
        Named(buttons->addButton(tr("&Восстановить"), QDialogButtonBox::AcceptRole), "btnRestore");
    btnDelete =
        Named(buttons->addButton(tr("&Удалить"), QDialogButtonBox::DestructiveRole), "btnDelete");
    btnLater = Named(buttons->addButton(tr("&Позже"), QDialogButtonBox::RejectRole), "btnLater");
    btnRestore->setDefault(true);
    layout->addWidget(buttons);
    // Restore and Delete are connected one by one because each must record its own answer; Later
    // only rejects the dialog and leaves FChoice untouched.
    connect(btnRestore, &QPushButton::clicked, this,
            [this] { Answer(TRecoveryChoice::TAnswer::aRestore); });
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { Answer(TRecoveryChoice::TAnswer::aDelete); });
    connect(btnLater, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvCopies, &QTreeWidget::itemSelectionChanged, this, &TfrmRecovery::SelectionChanged);
    // The first row was selected before the signal was connected, so the buttons' state has to be
    // set once by hand.
    SelectionChanged();
    resize(520, sizeHint().height());
    lvCopies->setFocus();
}

void TfrmRecovery::Answer(TRecoveryChoice::TAnswer answer) {
    // The choice must be stored before accept() ends the modal loop, since ChooseRecovery reads it
    // right after.
    FChoice = {answer, ChosenRows()};
    accept();
}

// One copy can be restored at a time; any number of them can go.
void TfrmRecovery::SelectionChanged() {
    // With no row selected both buttons are disabled, with one both are enabled, and with two or
    // more only Delete is.
    const size_t chosen = ChosenRows().size();
    btnRestore->setEnabled(chosen == 1);
    btnDelete->setEnabled(chosen > 0);
}

// Returns row numbers in ascending order. Rows are added in entry order and the list is not
// sorted, so each number is also an index into the caller's `entries`: with the first and third
// rows selected the result is 0 and 2.
std::vector<int> TfrmRecovery::ChosenRows() const {
    std::vector<int> rows;
    for (int i = 0; i < lvCopies->topLevelItemCount(); ++i)
        if (lvCopies->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

TRecoveryChoice ChooseRecovery(const std::vector<TRecoveryListEntry>& entries, QWidget* parent) {
    TfrmRecovery dialog(entries, parent);
    // The result of exec() is not needed: if the dialog is rejected, Choice() still holds the
    // value FChoice started with.
    dialog.exec();
    return dialog.Choice();
}
