/*
 * Puts a file's path and the reason for a failure into translated messages.
 */
#include "persistence/FileErrors.h"

#include "i18n/SystemMessages.h"

#include <QCoreApplication>

QString CannotWriteMessage(const QString& path, int error) {
    return CannotWriteMessage(path, SystemErrorText(error));
}

QString CannotWriteMessage(const QString& path, const QString& reason) {
    // Both markers are filled in one call, so a "%2" inside the path stays as it is.
    return QCoreApplication::translate("FileErrors", "Не удалось записать файл «%1»: %2")
        .arg(path, reason);
}

QString CannotReadMessage(const QString& path, int error) {
    return QCoreApplication::translate("FileErrors", "Не удалось прочитать файл «%1»: %2")
        .arg(path, SystemErrorText(error));
}
