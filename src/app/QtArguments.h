#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <cstring>

// Qt takes its own options (-platform, -reverse, -style and the like) from anywhere on the
// command line, even after "--", so a file named like one of them could not be given. Qt is
// handed only the arguments before the first "--"; the program reads the others itself.
class TQtArguments {
public:
    TQtArguments(int argc, char** argv) : FCount(argc) {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--") == 0) {
                FCount = i;
                break;
            }
        }
        for (int i = FCount; i < argc; ++i)
            FAfterEnd << QByteArray(argv[i]);
    }

    // The argument count to construct the application with; it must outlive the application.
    int& Count() { return FCount; }

    // Every argument the program reads: those the application left it (its
    // QCoreApplication::arguments()), then "--" and all after it as they were given.
    QStringList All(const QStringList& leftByQt) const {
        QStringList arguments = leftByQt;
        for (const QByteArray& argument : FAfterEnd)
            arguments << QString::fromLocal8Bit(argument);
        return arguments;
    }

private:
    int FCount;
    QByteArrayList FAfterEnd;
};
