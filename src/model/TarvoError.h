#pragma once

#include <QString>
#include <stdexcept>

// An error with a message for the user; the application's error box shows Message().
class ETarvoError : public std::runtime_error {
public:
    explicit ETarvoError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
