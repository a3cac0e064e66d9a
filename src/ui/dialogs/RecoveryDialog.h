#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QPushButton;
class QTreeWidget;

// A recovery copy as the dialog lists it: the chart's own file (or the untitled name), and when
// it was copied.
struct TRecoveryListEntry {
    QString Original;
    QDateTime Time;
};

// What the user chose for the copies: "Восстановить" the one chosen, "Удалить" those chosen, or
// "Позже", keeping them all.
struct TRecoveryChoice {
    enum class TAnswer : uint8_t { aRestore, aDelete, aLater };
    TAnswer Answer = TAnswer::aLater;
    // The chosen entries, in the order of the list.
    std::vector<int> Rows;
};

// The dialog at start that lists the copies of charts whose editor ended without saving them,
// the newest first and chosen.
class TfrmRecovery : public QDialog {
    Q_OBJECT
public:
    TfrmRecovery(const std::vector<TRecoveryListEntry>& entries, QWidget* parent);

    TRecoveryChoice Choice() const { return FChoice; }

private:
    void Answer(TRecoveryChoice::TAnswer answer);
    void SelectionChanged();
    std::vector<int> ChosenRows() const;

    QTreeWidget* lvCopies;
    QPushButton* btnRestore;
    QPushButton* btnDelete;
    QPushButton* btnLater;
    TRecoveryChoice FChoice;
};

// Shows the dialog modally and returns the choice; closing it is "Позже".
TRecoveryChoice ChooseRecovery(const std::vector<TRecoveryListEntry>& entries, QWidget* parent);
