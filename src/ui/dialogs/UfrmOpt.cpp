/*
 * Builds the options dialog and carries two number patterns and the interface language between
 * their owners and the controls. The patterns belong to the chart, while the language is the
 * caller's variable, reached through FLanguage. SetElement has to set both pointers before
 * LoadValues or ApplyValues runs.
 */
#include "ui/dialogs/UfrmOpt.h"

#include "model/TarvoChart.h"
#include "ui/dialogs/ElementEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TfrmOptions::TfrmOptions(QWidget* parent) : TfrmEditBase(parent, tr("Параметры"), TBody::bPlain) {
    auto* form = new QFormLayout(Body());
    form->setContentsMargins(0, 0, 0, 0);
    edNumFormat = Named(new QLineEdit(Body()), "edNumFormat");
    AddFieldRow(form, "Label1", tr("Формат &значения:"), edNumFormat);
    edGrowthFormat = Named(new QLineEdit(Body()), "edGrowthFormat");
    AddFieldRow(form, "Label2", tr("Формат % р&оста:"), edGrowthFormat);
    cbLanguage = Named(new QComboBox(Body()), "cbLanguage");
    // Each item carries its enumerator as data, and loading and applying go by that data, so the
    // items may be reordered or translated freely.
    cbLanguage->addItem(tr("Как в системе"), int(TLanguageChoice::lcSystem));
    //: The language's own name, the same in every interface language.
    cbLanguage->addItem(tr("Русский"), int(TLanguageChoice::lcRussian));
    //: The language's own name, the same in every interface language.
    cbLanguage->addItem(tr("English"), int(TLanguageChoice::lcEnglish));
    AddFieldRow(form, "lblLanguage", tr("&Язык интерфейса:"), cbLanguage);
    auto* note = Named(new QLabel(tr("Язык сменится при следующем запуске программы."), Body()),
                       "lblLanguageNote");
    // Gives a screen reader the note along with the box, as the label itself takes no focus.
    cbLanguage->setAccessibleDescription(note->text());
    form->addRow(note);
}

void TfrmOptions::LoadValues() {
    edNumFormat->setText(FChart->NumFormat());
    edGrowthFormat->setText(FChart->GrowthFormat());
    // findData returns -1 for a value without an item, which leaves nothing selected, so a new
    // TLanguageChoice value needs an item above.
    cbLanguage->setCurrentIndex(cbLanguage->findData(int(*FLanguage)));
}

// The patterns are taken as typed: an empty or unusual one is the user's choice.
void TfrmOptions::ApplyValues() {
    FChart->SetNumFormat(edNumFormat->text());
    FChart->SetGrowthFormat(edGrowthFormat->text());
    *FLanguage = TLanguageChoice(cbLanguage->currentData().toInt());
}

bool EditOptions(TTarvoChart& chart, TLanguageChoice& language, QWidget* parent) {
    return RunEditDialog<TfrmOptions>(parent, chart, language);
}
