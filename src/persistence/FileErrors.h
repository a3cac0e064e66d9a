#pragma once

#include <QString>

// The messages of a file that cannot be written or read, with the system's reason for the
// error number in the interface's language: "Не удалось записать файл «…»: нет места на
// устройстве".
QString CannotWriteMessage(const QString& path, int error);
// The same with a reason of the program's own.
QString CannotWriteMessage(const QString& path, const QString& reason);
QString CannotReadMessage(const QString& path, int error);
