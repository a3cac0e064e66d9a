#pragma once

#include <QLineEdit>

// A field holding a double as the general number text of the locale in force.
class TNumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberField(QWidget* parent);

    void SetValue(double value);
    // The text converted; raises ETarvoError when it is not a number.
    double Value() const;
};
