#pragma once

#include "i18n/LanguageChoice.h"
#include "ui/dialogs/DialogFrame.h"

class QComboBox;
class QLineEdit;
class TTarvoChart;

// The options dialog: the number patterns of values and of growth percentages, and the
// interface language, which the program takes at its next start.
class TfrmOptions : public TfrmEditBase {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent);

    void SetElement(TTarvoChart& chart, TLanguageChoice& language) {
        FChart = &chart;
        FLanguage = &language;
    }
    void LoadValues() override;
    void ApplyValues() override;

private:
    TTarvoChart* FChart = nullptr;
    TLanguageChoice* FLanguage = nullptr;
    QLineEdit* edNumFormat;
    QLineEdit* edGrowthFormat;
    QComboBox* cbLanguage;
};
