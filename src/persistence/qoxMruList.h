#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// How an entry shows its path: whole, the name part only, or shortened to ShortLen.
enum class TqoxPathView : uint8_t { pvFull, pvName, pvShort };

// The recent-files list: the documents used last, the most recent first, how their entries show
// them, and the section of an INI file that keeps them between runs. Two spellings of one path
// count as one entry when they differ only in letter case and name the same file.
class TqoxMruList {
public:
    // The remembered paths, the most recent first.
    const QStringList& Files() const { return FFiles; }
    // The most entries kept; the setter holds it within 4..20 and drops the oldest entries
    // beyond it, the file may say otherwise.
    uint8_t Count() const { return FCount; }
    void SetCount(uint8_t count);
    TqoxPathView PathView() const { return FPathView; }
    void SetPathView(TqoxPathView view) { FPathView = view; }
    // The longest shortened path in characters; the setter holds it within 20..80.
    uint8_t ShortLen() const { return FShortLen; }
    void SetShortLen(uint8_t length);

    // Puts the path at the top of the list, dropping an older entry of the same file; an empty
    // path is ignored.
    void AddFile(const QString& fileName);
    // The position of the path in the list, or -1.
    qsizetype IndexOf(const QString& fileName) const;
    void MoveToTop(qsizetype index);

    // Reads Count, PathView and ShortLen as they stand, past the setters' ranges, and the
    // paths that still name files. A missing file or section leaves the settings as they were
    // and the list empty.
    void LoadFromIni(const QString& fileName, const QString& section);
    // Writes the section anew; raises "Unable to write to <path>" when the file cannot be
    // written.
    void SaveToIni(const QString& fileName, const QString& section) const;

    // What the entry of a path shows, as PathView says.
    QString DisplayText(const QString& path) const;
    // The path shortened to at most maxLen characters in the usual cases: the drive or root
    // and the start of the folders stay, "..." replaces the middle. "/" and "\" both
    // separate folders, so Windows paths shorten as they do there.
    static QString ShortenPath(const QString& path, int maxLen);

private:
    uint8_t FCount = 4;
    QStringList FFiles;
    TqoxPathView FPathView = TqoxPathView::pvFull;
    uint8_t FShortLen = 48;
};
