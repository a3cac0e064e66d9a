// Something that is not a regular file where the settings are kept (a pipe, a folder, a link, a
// device) blocks nothing: the window starts, says in its status bar that the settings are not
// kept, runs and ends, and neither reads nor writes what stands there.
#include "WindowFixture.h"

#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

namespace {

struct TInPlace {
    const char* Name;
    std::function<QString(const QString& folder)> Make; // the settings path
};

struct stat StatOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

class SettingsInPlace : public THardeningWindowTest {};

TEST_F(SettingsInPlace, TheWindowStartsAndEndsWithoutReadingOrWritingIt) {
    const TInPlace cases[] = {
        {"a pipe",
         [](const QString& folder) {
             const QString path = folder + "/fifo.ini";
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         }},
        {"a folder",
         [](const QString& folder) {
             EXPECT_TRUE(QDir().mkpath(folder + "/folder.ini"));
             return folder + "/folder.ini";
         }},
        {"a link to a file",
         [](const QString& folder) {
             QFile victim(folder + "/victim.ini");
             EXPECT_TRUE(victim.open(QIODevice::WriteOnly));
             victim.write("[Main]\r\nNumFormat=0.0\r\n");
             EXPECT_TRUE(QFile::link(folder + "/victim.ini", folder + "/link.ini"));
             return folder + "/link.ini";
         }},
        {"a device", [](const QString&) { return QStringLiteral("/dev/null"); }},
    };
    for (const TInPlace& c : cases) {
        SCOPED_TRACE(c.Name);
        FSettings = c.Make(FDir.path());
        const struct stat before = StatOf(FSettings);
        const QByteArray victim = ReadBytes(Path("victim.ini"));
        {
            auto w = Start();
            EXPECT_EQ(Panel(*w, 2), "Настройки не прочитаны и не будут сохранены: \"" + FSettings +
                                        "\" — не обычный файл");
            EXPECT_EQ(w->Document().Chart().NumFormat(), DefaultNumFormat);
            EXPECT_TRUE(w->MruHandler().IniFileName().isEmpty());
        }
        EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages.front().Text.toStdString();
        const struct stat after = StatOf(FSettings);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadBytes(Path("victim.ini")), victim);
    }
}

} // namespace
