#pragma once

#include "model/TarvoChart.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TARVO_ADDRESS_SANITIZER)
// The sanitizer's allocator interface, declared here because GCC ships its header only with
// clang's runtime, which the build does not need.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The hostile files committed next to these tests.
inline QString CorpusFolder() { return QStringLiteral(TARVO_TEST_DATA_DIR "/hardening/corpus"); }

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Everything in the folder but the names given: what a save left behind.
inline QStringList OtherEntries(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

// What the process holds, in bytes: on its heap, allocated and not yet freed, which grows only
// with what is kept; and resident, after the allocator has handed back to the system what it
// keeps for later, which counts what is not on the heap (mapped files, threads' stacks) too.
struct TMemoryUse {
    int64_t Heap = 0;
    int64_t Resident = 0;
};

inline TMemoryUse MemoryUse() {
    TMemoryUse use;
#if defined(__SANITIZE_ADDRESS__) || defined(TARVO_ADDRESS_SANITIZER)
    use.Heap = int64_t(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    use.Heap = int64_t(heap.uordblks) + int64_t(heap.hblkhd);
    ::malloc_trim(0);
#endif
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            use.Resident = fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE);
    }
    return use;
}

// How many files the process has open, leaving out the event notifiers of its threads, which
// come and go with the threads of the pool.
inline int OpenFileCount() {
    int count = 0;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd"))
             .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        count += !fd.symLinkTarget().endsWith(QLatin1String("anon_inode:[eventfd]"));
    return count;
}

// No file of this process may grow beyond `bytes` while it lives: a write past the limit fails
// as it does on a full disk. Only the soft limit is lowered, so it can be raised back.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        rlimit limit = FSaved;
        limit.rlim_cur = bytes;
        FActive = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Active() const { return FActive; }

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = SIG_DFL;
    bool FActive = false;
};

// The folder may not be written for the scope's lifetime. Permissions do not bind the super
// user, so a test run as root acts as user and group "nobody" meanwhile (the folders above
// must let others in); it must touch no other file then.
class TReadOnlyFolder {
public:
    static constexpr uid_t Nobody = 65534;

    explicit TReadOnlyFolder(const QString& folder) : FFolder(QFile::encodeName(folder)) {
        FChanged = ::chmod(FFolder.constData(), 0555) == 0;
        if (::geteuid() == 0) {
            FDropped = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
            if (!FDropped)
                Restore();
        }
    }
    ~TReadOnlyFolder() {
        if (FDropped)
            Restore();
        if (FChanged)
            ::chmod(FFolder.constData(), 0755);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
    // Whether writing into the folder is really refused now.
    bool Active() const { return FChanged && (::geteuid() != 0); }

private:
    static void Restore() {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            std::abort();
    }

    QByteArray FFolder;
    bool FChanged = false;
    bool FDropped = false;
};

// A new chart with `count` categories of titled, distinct values; `variant` changes every value,
// so two variants save to different files of about the same size.
inline void FillChart(TTarvoChart& chart, int count, int variant = 0) {
    chart.Reset();
    TCategoriesUpdate update(chart.Categories());
    chart.Categories().Clear();
    for (int i = 0; i < count; ++i) {
        TCategory& c = chart.Categories().Add();
        c.SetTitle(QStringLiteral("Категория %1 (%2)").arg(i).arg(variant));
        c.Sample1().SetValue(1000.25 + i + variant);
        c.Sample2().SetValue(2000.5 + 2 * i - variant);
        c.SetTitleMode(TTitleMode(i % 4));
        c.SetGrowthVisible(i % 2 == 0);
    }
}
