#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A program the tests start and wait for, with what it wrote; Status -1 when it did not end by
// itself within a minute or crashed.
struct TProcessRun {
    int Status = -1;
    QByteArray Out;
    QString Err;
};

inline TProcessRun
RunProcess(const QString& program, const QStringList& args,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    TProcessRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
