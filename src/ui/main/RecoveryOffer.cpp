/*
 * Shows the copies found in the folder in a dialog, and goes on asking until one is restored, none
 * is left or the user puts the matter off. One vector, read from the folder once, feeds both the
 * dialog's rows and the actions on them, so a row number in the answer is an index into it. Each
 * round builds the rows afresh from what the vector still holds.
 */
#include "ui/main/RecoveryOffer.h"

#include "document/ChartDocument.h"
#include "model/TarvoError.h"
#include "persistence/RecoveryFolder.h"
#include "ui/common/StdDialogs.h"
#include "ui/common/TarvoApplication.h"
#include "ui/dialogs/RecoveryDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace {

// The chart's own file, or the untitled name when the side file says nothing.
QString OriginalOf(const TLeftCopy& copy) {
    return copy.Info() ? copy.Info()->Original : UntitledName;
}

// Keeps the order of the copies, one entry for each, since the answer names copies by row.
std::vector<TRecoveryListEntry> ListOf(const std::vector<std::unique_ptr<TLeftCopy>>& copies) {
    std::vector<TRecoveryListEntry> entries;
    for (const auto& copy : copies)
        entries.push_back({TChartDocument::ShownName(OriginalOf(*copy)), copy->Time()});
    return entries;
}

} // namespace

void OfferLeftCopies(QWidget& window, TChartDocument& document, const QString& folder) {
    std::vector<std::unique_ptr<TLeftCopy>> copies = LeftCopies(folder);
    while (!copies.empty()) {
        const TRecoveryChoice choice = ChooseRecovery(ListOf(copies), &window);
        if (choice.Answer == TRecoveryChoice::TAnswer::aLater || choice.Rows.empty())
            return;
        if (choice.Answer == TRecoveryChoice::TAnswer::aDelete) {
            // Goes from the last chosen row to the first, as erasing shifts the later ones down.
            // With rows 0 and 2 chosen, 2 goes first and 0 still names the same copy; this relies
            // on ascending rows.
            for (auto row = choice.Rows.rbegin(); row != choice.Rows.rend(); ++row) {
                copies[size_t(*row)]->Remove();
                copies.erase(copies.begin() + *row);
            }
            continue;
        }
        TLeftCopy& copy = *copies[size_t(choice.Rows.front())];
        const QString original = OriginalOf(copy);
        try {
            document.Restore(copy.ChartPath(), original);
        } catch (const ETarvoError& error) {
            StdDialogs().MessageBox(
                &window,
                ErrorBoxText(QCoreApplication::translate(
                                 "TRecoveryOffer",
                                 "Копия диаграммы \"%1\" не восстановлена: %2. Она остаётся в "
                                 "папке \"%3\".")
                                 .arg(TChartDocument::ShownName(original), error.Message(),
                                      QDir::toNativeSeparators(folder))),
                TStdDialogs::TMsgIcon::Error, TStdDialogs::TMsgButtons::Ok);
            // The copy was not erased from the vector, so the next round lists it again.
            continue;
        }
        // The chart is this editor's now: its own copy holds it before the old one goes.
        if (document.Recovery().WriteNow())
            copy.Remove();
        // One restored chart ends the offer; copies not chosen stay in the folder.
        return;
    }
}
