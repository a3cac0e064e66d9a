#include "ui/dialogs/NumberField.h"

#include "model/NumberText.h"
#include "model/TarvoError.h"

#include <QCoreApplication>

// A number needs no more room than the field's own width, however wide its form.
TNumberField::TNumberField(QWidget* parent) : QLineEdit(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TNumberField::SetValue(double value) { setText(FloatToText(value)); }

double TNumberField::Value() const {
    if (const auto value = TextToFloat(text()))
        return *value;
    throw ETarvoError(
        QCoreApplication::translate("TNumberField", "\"%1\" не является допустимым числом")
            .arg(text()));
}
