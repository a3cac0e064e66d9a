/*
 * Finds a helper program by name, trying the running program's own folder first and taking the
 * first path that is an executable file.
 */
#include "RenderSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString RendererHelper(const QString& name) {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& path :
         {here.filePath(name), here.filePath(QStringLiteral(TARVO_HELPERS_FROM_BIN "/") + name)}) {
        const QFileInfo helper(path);
        if (helper.isFile() && helper.isExecutable())
            return helper.absoluteFilePath();
    }
    return {};
}
