#include "ui/dialogs/NumberField.h"

#include "model/NumberText.h"
#include "model/TarvoError.h"

TNumberField::TNumberField(QWidget* parent) : QLineEdit(parent) {}

void TNumberField::SetValue(double value) { setText(FloatToText(value)); }

double TNumberField::Value() const {
    if (const auto value = TextToFloat(text()))
        return *value;
    throw ETarvoError(QStringLiteral("'%1' is not a valid floating point value").arg(text()));
}
