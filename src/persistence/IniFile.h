#pragma once

#include "model/NumberText.h"
#include "persistence/AtomicFile.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <optional>
#include <vector>

// The writes of values to an INI file, each as the text of its value, for a file class that
// writes texts with WriteText.
template <class TFile> class TIniValueWrites {
public:
    void WriteString(const QString& section, const QString& key, const QString& value) {
        File().WriteText(section, key, value);
    }
    void WriteInteger(const QString& section, const QString& key, int32_t value) {
        // Written from a buffer of its own: a chart file holds numbers by the hundred thousand.
        char16_t digits[12];
        char16_t* end = digits + std::size(digits);
        char16_t* p = end;
        uint32_t rest = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
        do {
            *--p = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0)
            *--p = u'-';
        File().WriteText(section, key, QStringView(p, end));
    }
    // The general number text under the decimal separator in force.
    void WriteFloat(const QString& section, const QString& key, double value) {
        File().WriteText(section, key, FloatToText(value));
    }
    void WriteBool(const QString& section, const QString& key, bool value) {
        File().WriteText(section, key, value ? u"1" : u"0");
    }

private:
    TFile& File() { return static_cast<TFile&>(*this); }
};

// How an INI file starts: with the file's contents, or empty because it is to be replaced.
enum class TIniOpen : uint8_t { ioRead, ioReplace };

// An INI file read once into memory. Section and key names match without regard to letter
// case; a write replaces a key where it stands or appends it to its section, a new section
// goes to the end. Everything not written (other sections, other keys, comments) is kept.
//
// UpdateFile() replaces the file atomically and reports failure as ETarvoError. The
// destructor writes pending changes too, but it cannot report an error and writes nothing
// while an exception unwinds, so every save calls UpdateFile() itself.
class TIniFile : public TIniValueWrites<TIniFile> {
public:
    // Larger files, or files of more non-blank lines, are refused with an error when opened, so
    // no file can exhaust memory; a chart of the most categories a chart file may hold (with
    // titles of a few dozen characters) stays far below both.
    static constexpr qint64 MaxFileSize = 128 * 1024 * 1024;
    static constexpr qsizetype MaxLines = 16'000'000;

    // With lpRefuse a symbolic link at the file's path is neither read (the file reads as
    // missing) nor written through.
    explicit TIniFile(const QString& fileName, TIniOpen open = TIniOpen::ioRead,
                      TLinkPolicy links = TLinkPolicy::lpWriteThrough);
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;
    ~TIniFile();

    // The bytes of a file as the layer reads them: a regular file whole; nothing when no file
    // is at the path (nor a pipe, a device or a folder, which could block or flood the reader,
    // nor with lpRefuse a symbolic link). A file beyond MaxFileSize is refused with an error.
    static QByteArray ReadBytes(const QString& fileName, TLinkPolicy links);

    const QString& FileName() const { return FFileName; }
    // Whether the file, marked as UTF-8 by its byte order mark, held sequences that are not
    // UTF-8, which read as U+FFFD.
    bool InvalidUtf8() const { return FInvalidUtf8; }

    // A missing section or key gives the default; a present key with an empty value gives the
    // empty text. Blanks at the ends of a value and one pair of enclosing quotes are dropped.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, "$" hexadecimal or "0x" hexadecimal; anything else, or a number outside the
    // 32-bit range, gives the default.
    int32_t ReadInteger(const QString& section, const QString& key, int32_t def) const;
    // The general number text under the decimal separator in force.
    double ReadFloat(const QString& section, const QString& key, double def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // Whether the section holds the key, with any value.
    bool ValueExists(const QString& section, const QString& key) const;

    void WriteText(const QString& section, const QString& key, QStringView value);
    void EraseSection(const QString& section);

    // Writes the file when anything was written since it was read or last written. The file is
    // replaced as a whole or not at all; "Unable to write to <path>" when it cannot be.
    void UpdateFile();

private:
    // A piece of FText.
    struct TSpan {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    // A line of a section: a key and its value as stored (quotes included), or any other
    // line, kept as it was in Value.
    struct TLine {
        TSpan Key;
        TSpan Value;
        bool IsKey = false;
        // The length of the key's name, blanks at its ends left out: most keys are told apart
        // by it.
        uint32_t NameLength = 0;
    };
    struct TSection {
        explicit TSection(std::pmr::memory_resource* memory) : Lines(memory) {}
        TSpan Header; // the header line as it stands; empty for the lines before any section
        TSpan Name;
        std::pmr::vector<TLine> Lines;
        // Key positions by folded name, built once a section grows long.
        mutable std::unique_ptr<QHash<QString, qsizetype>> KeyIndex;
        bool Erased = false;
        bool First = false; // the first section of its name, the one the index leads to
    };

    QStringView View(TSpan span) const { return QStringView(FText).mid(span.Start, span.Length); }
    TSpan Append(QStringView text);
    void Parse();
    const TSection* FindSection(const QString& name) const;
    const TSection* LookUpSection(const QString& name) const;
    TSection& SectionForWrite(const QString& name);
    const TLine* FindKey(const TSection& section, const QString& key) const;
    // The stored value of a key, quotes included; nothing when section or key is missing.
    std::optional<QStringView> RawValue(const QString& section, const QString& key) const;
    QString Serialize() const;

    QString FFileName;
    // The file's text and every text written since, which the spans point into.
    QString FText;
    // The sections' lines, by the hundred thousand in a chart file, are allocated one after
    // the other and freed all at once with the file.
    std::pmr::monotonic_buffer_resource FLineMemory;
    std::vector<TSection> FSections;
    QHash<QString, qsizetype> FSectionIndex; // folded name -> first section of that name
    mutable qsizetype FLastSection = -1;     // the section found last: keys come in runs
    mutable QString FLastName;               // the name it was found by, shared with the caller
    TLinkPolicy FLinks;
    bool FInvalidUtf8 = false;
    bool FDirty = false;
    int FUncaughtAtOpen;
};

// An INI file written anew, from its first section to its last: the text TIniFile gives for the
// same writes, made without its lookups, for files written whole, such as a chart of a hundred
// thousand sections. Each section's keys are written together and each key once; a write to
// another section than the last starts a new one. Nothing is written before UpdateFile(),
// which replaces the file as TIniFile's does.
class TIniWriter : public TIniValueWrites<TIniWriter> {
public:
    explicit TIniWriter(const QString& fileName) : FFileName(fileName) {}

    void WriteText(const QString& section, const QString& key, QStringView value);
    // The file's bytes as UpdateFile writes them.
    QByteArray Bytes() const;
    void UpdateFile();

private:
    QString FFileName;
    QString FText;
    QString FSection;
    bool FInSection = false;
};
