/*
 * Keeps an INI file as one text, FText, with sections and lines that are spans into it. Parse
 * builds them; a read goes through FindSection and FindKey to a raw span, which is then decoded. A
 * write appends to FText and points the line at the new span, so FText is no longer in file order
 * after a change and Serialize puts the file together by walking the sections. Changes set FDirty
 * and reach the disk through UpdateFile or the destructor. TIniWriter shares the stored form of
 * values but only appends, with no lookup.
 */
#include "persistence/IniFile.h"

#include "model/NumberText.h"
#include "model/TarvoError.h"
#include "persistence/AtomicFile.h"
#include "persistence/FileErrors.h"
#include "persistence/IniEncoding.h"
#include "persistence/RegularFile.h"

#include <QCoreApplication>
#include <QtDebug>

#include <algorithm>
#include <bit>
#include <exception>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Sections longer than this get a key index; shorter ones are searched line by line.
constexpr size_t LongSection = 16;

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// amNotAscii means undecided: the caller must compare by Unicode folding or treat the names as
// different.
enum class TAsciiMatch : uint8_t { amSame, amDifferent, amNotAscii };

// Two names compared unit by unit, the case of ASCII letters aside, up to the first pair of
// units that differ while one of them is not ASCII.
TAsciiMatch MatchAsciiNames(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return TAsciiMatch::amDifferent;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = p[i];
        char16_t y = q[i];
        if (x == y)
            continue;
        // The OR reaches 0x80 when either unit does. One ASCII unit is not enough to decide:
        // U+212A, the Kelvin sign, folds to 'k'.
        if ((x | y) >= 0x80)
            return TAsciiMatch::amNotAscii;
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return TAsciiMatch::amDifferent;
    }
    return TAsciiMatch::amSame;
}

// Section and key names compared as QStringView::compare does without regard to case, which
// folds unit by unit, so names of different lengths never match. Names are nearly always ASCII,
// compared here without folding each character through the Unicode tables.
bool SameName(QStringView a, QStringView b) {
    switch (MatchAsciiNames(a, b)) {
    case TAsciiMatch::amSame:
        return true;
    case TAsciiMatch::amNotAscii:
        return a.compare(b, Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

// Whether two names are equal but for the case of ASCII letters; false when they differ in any
// other unit, even where Unicode case folding would make them equal.
bool SameAsciiName(QStringView a, QStringView b) {
    return MatchAsciiNames(a, b) == TAsciiMatch::amSame;
}

// The index key of a name: its case folding, which for ASCII is its lower case.
QString FoldedName(QStringView name) {
    QString folded(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // One unit beyond ASCII drops the half-filled buffer and folds the whole name through Qt,
        // so both ways give keys that can be compared with each other.
        if (c >= 0x80)
            return name.toString().toCaseFolded();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return folded;
}
bool IsQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

bool IsLineStop(char16_t c, bool equals) {
    return c == u'\r' || c == u'\n' || (equals && c == u'=');
}

// The first unit from `from` on that ends a line, or with `equals` that is '=' as well; n when
// none does. A chart file has lines by the million: where the processor has SSE2 the units are
// looked at eight at a time.
qsizetype FindLineStop(const char16_t* units, qsizetype from, qsizetype n, bool equals) {
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    // Without `equals` the third comparison repeats the line feed, so the loop needs no branch of
    // its own for that case.
    const __m128i eq = equals ? _mm_set1_epi16(u'=') : lf;
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, cr), _mm_cmpeq_epi16(block, lf)),
                         _mm_cmpeq_epi16(block, eq));
        // The mask has two bits for each 16-bit unit, so half the count of trailing zeros is the
        // unit's index: a first hit in unit 3 sets bits 6 and 7, and 6 / 2 = 3.
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    // Takes the last units, fewer than eight, or all of them where SSE2 is absent.
    for (; i < n; ++i)
        if (IsLineStop(units[i], equals))
            return i;
    return n;
}

QStringView TrimBlanks(QStringView s) {
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

// What a reader makes of a stored value: blanks at the ends and one enclosing pair of quotes
// dropped.
QStringView DecodeValue(QStringView raw) {
    QStringView s = TrimBlanks(raw);
    // The size check keeps a lone quote from counting as both ends of a pair. Only one pair goes,
    // and blanks inside it stay: ""a"" gives "a" with its quotes.
    if (s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front())
        s = s.sliced(1, s.size() - 2);
    return s;
}

// Appends the stored form of a value, which DecodeValue turns back into the value itself. A
// line break would end the line and let a value add keys or sections, so it becomes a blank.
void AppendStored(QString& out, QStringView value) {
    // Declared out here because value may become a view of it and is read until the end of the
    // function.
    QString unbroken;
    const auto* units = reinterpret_cast<const char16_t*>(value.utf16());
    if (FindLineStop(units, 0, value.size(), false) < value.size()) {
        unbroken = value.toString();
        // The pair goes first, so that CR LF becomes one blank and not two.
        unbroken.replace(QLatin1String("\r\n"), QLatin1String(" "));
        unbroken.replace(QLatin1Char('\r'), QLatin1Char(' '));
        unbroken.replace(QLatin1Char('\n'), QLatin1Char(' '));
        value = unbroken;
    }
    // Quotes are added just where DecodeValue would otherwise strip something: blanks at an end,
    // or a value that already stands in matching quotes. An empty value and a lone quote are
    // stored bare and read back unchanged.
    const bool quote =
        !value.isEmpty() &&
        (IsBlank(value.front()) || IsBlank(value.back()) ||
         (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
    if (quote)
        out += QLatin1Char('"');
    out += value;
    if (quote)
        out += QLatin1Char('"');
}

// Reads an optional sign, an optional $ or 0x prefix, then digits to the very end. Nothing comes
// back for an empty text, a bare sign or prefix, a foreign character or a number out of range.
std::optional<int32_t> ParseInteger(QStringView s) {
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == QLatin1Char('0') &&
               (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i == s.size())
        return std::nullopt;
    // Hexadecimal numbers are 32-bit patterns, so $FFFFFFFF is -1.
    const uint64_t limit = hex ? 0xFFFFFFFFu : 0x80000000u;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        v = v * (hex ? 16 : 10) + digit;
        // Checked after each digit, so v never grows beyond 16 times the limit plus 15 and cannot
        // overflow 64 bits however long the text is.
        if (v > limit)
            return std::nullopt;
    }
    if (hex) {
        // The minus negates the 32-bit pattern in unsigned arithmetic, which wraps: -$1 becomes
        // 0xFFFFFFFF, that is -1.
        const uint32_t u = negative ? 0u - uint32_t(v) : uint32_t(v);
        return static_cast<int32_t>(u);
    }
    // Negated in 64 bits because 2147483648 does not fit int32_t before the sign is applied.
    if (negative)
        return static_cast<int32_t>(-static_cast<int64_t>(v));
    if (v > 0x7FFFFFFF)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

QString SizeLimitText() {
    return QCoreApplication::translate("IniFile", "%1 МБ")
        .arg(TIniFile::MaxFileSize / (1024 * 1024));
}

// `what` is the limit as text, either a size or a number of lines.
QString TooLarge(const QString& fileName, const QString& what) {
    return QCoreApplication::translate("IniFile", "Файл \"%1\" слишком велик: больше %2")
        .arg(fileName, what);
}

} // namespace

QByteArray TIniFile::ReadBytes(const QString& fileName, TLinkPolicy links) {
    TFileBytes file = ReadRegularFile(fileName, MaxFileSize, links);
    switch (file.Status) {
    case TFileBytes::TStatus::fsRead:
        return std::move(file.Bytes);
    case TFileBytes::TStatus::fsTooLarge:
        throw ETarvoError(TooLarge(fileName, SizeLimitText()));
    case TFileBytes::TStatus::fsUnreadable:
        throw ETarvoError(CannotReadMessage(fileName, file.Error));
    // Any other status counts as an empty file: the constructor then parses an empty text and
    // raises no error.
    default:
        return {};
    }
}

// The number of exceptions in flight is noted here so that the destructor can tell whether a new
// one is unwinding the stack. Unless the mode is ioRead the file is not read and the text starts
// empty.
TIniFile::TIniFile(const QString& fileName, TIniOpen open, TLinkPolicy links)
    : FFileName(fileName), FLinks(links), FUncaughtAtOpen(std::uncaught_exceptions()) {
    if (open == TIniOpen::ioRead) {
        TDecodedText decoded = DecodeIniFile(ReadBytes(fileName, links));
        FText = std::move(decoded.Text);
        FInvalidUtf8 = decoded.InvalidUtf8;
    }
    // Needed for an empty text too: it creates the entry at index 0 that holds lines standing
    // before any header.
    Parse();
}

TIniFile::~TIniFile() {
    // When an exception raised since construction is unwinding the stack, the changes are dropped,
    // so a half-made edit does not replace the file.
    if (!FDirty || std::uncaught_exceptions() > FUncaughtAtOpen)
        return;
    // An exception leaving a destructor would end the program, so a failed save is only logged
    // here. Code that must learn of the failure has to call UpdateFile itself.
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

// Spans hold offsets, not pointers, so they stay valid when FText moves to a larger buffer. A
// QStringView taken from FText earlier does not.
TIniFile::TSpan TIniFile::Append(QStringView text) {
    const TSpan span{FText.size(), text.size()};
    FText.append(text);
    return span;
}

void TIniFile::Parse() {
    // Section 0 has no header and no name and is not entered in FSectionIndex.
    FSections.emplace_back(&FLineMemory);
    // A section's lines are gathered here and stored at their final size: a chart file has
    // sections by the hundred thousand.
    std::vector<TLine> lines;
    // Hands the gathered lines to the last section, so it must run before the next section is
    // pushed and once more after the loop.
    const auto endSection = [&] {
        FSections.back().Lines.assign(lines.begin(), lines.end());
        lines.clear();
    };
    const QChar* d = FText.constData();
    const auto* units = reinterpret_cast<const char16_t*>(FText.constData());
    const qsizetype n = FText.size();
    qsizetype count = 0;
    qsizetype pos = 0;
    while (pos < n) {
        // The line's end and its first '='.
        qsizetype equals = -1;
        // Only the first '=' splits a line: "a=b=c" is the key "a" with the value "b=c".
        qsizetype end = FindLineStop(units, pos, n, true);
        if (end < n && units[end] == u'=') {
            equals = end;
            end = FindLineStop(units, end + 1, n, false);
        }
        // CR LF, a lone CR and a lone LF each end one line.
        qsizetype next = end;
        if (next < n)
            next +=
                (d[next] == QLatin1Char('\r') && next + 1 < n && d[next + 1] == QLatin1Char('\n'))
                    ? 2
                    : 1;
        qsizetype a = pos;
        qsizetype b = end;
        while (a < b && IsBlank(d[a]))
            ++a;
        while (b > a && IsBlank(d[b - 1]))
            --b;
        // Lines of nothing but blanks are not stored, so they do not count towards MaxLines and
        // are gone after a save.
        if (a < b) {
            if (++count > MaxLines)
                throw ETarvoError(TooLarge(
                    FFileName, QCoreApplication::translate("IniFile", "%1 строк").arg(MaxLines)));
            // A line is a header when it starts with '[' and has a ']' further on, even if it also
            // holds '='. Without the ']' it is an ordinary line, so "[a=b" is the key "[a".
            qsizetype close = -1;
            if (d[a] == QLatin1Char('[')) {
                for (qsizetype i = a + 1; i < b && close < 0; ++i)
                    if (d[i] == QLatin1Char(']'))
                        close = i;
            }
            if (close >= 0) {
                TSection section(&FLineMemory);
                // The header keeps the whole line, with any text after the ']', so it is written
                // back as it stood; only Name is trimmed.
                section.Header = {pos, end - pos};
                qsizetype na = a + 1;
                qsizetype nb = close;
                while (na < nb && IsBlank(d[na]))
                    ++na;
                while (nb > na && IsBlank(d[nb - 1]))
                    --nb;
                section.Name = {na, nb - na};
                const QString folded = FoldedName(View(section.Name));
                // Of several sections with one name, the index and lookups know the first. The
                // later ones stay in FSections so that a save keeps them.
                if (!FSectionIndex.contains(folded)) {
                    FSectionIndex.insert(folded, qsizetype(FSections.size()));
                    section.First = true;
                }
                endSection();
                FSections.push_back(std::move(section));
            } else {
                TLine line;
                if (equals >= 0) {
                    line.IsKey = true;
                    // Key and Value keep their blanks for writing back, and NameLength holds the
                    // trimmed length for quick comparison: " key = 5" gives the key " key ", the
                    // value " 5" and the length 3.
                    line.Key = {pos, equals - pos};
                    line.Value = {equals + 1, end - equals - 1};
                    qsizetype nameEnd = equals;
                    while (nameEnd > a && IsBlank(d[nameEnd - 1]))
                        --nameEnd;
                    line.NameLength = uint32_t(std::max<qsizetype>(nameEnd - a, 0));
                } else {
                    // A line without '=' is kept whole in Value. FindKey passes over it, and
                    // Serialize writes it back without adding '='.
                    line.Value = {pos, end - pos};
                }
                lines.push_back(line);
            }
        }
        pos = next;
    }
    endSection();
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const {
    // A run of reads of one section names it with one string.
    if (FLastSection >= 0 && name.constData() == FLastName.constData() &&
        name.size() == FLastName.size() && !FSections[size_t(FLastSection)].Erased)
        return &FSections[size_t(FLastSection)];
    const TSection* found = LookUpSection(name);
    FLastName = found ? name : QString();
    return found;
}

// Tries the section found last, then the one after it, then the index. The first two spare folding
// the name and hashing it.
const TIniFile::TSection* TIniFile::LookUpSection(const QString& name) const {
    if (FLastSection >= 0) {
        const TSection& last = FSections[size_t(FLastSection)];
        if (!last.Erased && SameName(View(last.Name), name))
            return &last;
        // Sections are mostly read in the order they stand in.
        if (size_t(FLastSection) + 1 < FSections.size()) {
            const TSection& next = FSections[size_t(FLastSection) + 1];
            // First is required because a later section of a repeated name must not hide the
            // earlier one. The ASCII comparison may miss a match, which then falls through to the
            // index.
            if (next.First && !next.Erased && SameAsciiName(View(next.Name), name)) {
                ++FLastSection;
                return &next;
            }
        }
    }
    const auto it = FSectionIndex.constFind(FoldedName(name));
    if (it == FSectionIndex.cend())
        return nullptr;
    FLastSection = *it;
    return &FSections[size_t(*it)];
}

// Finds the section or adds it at the end. The cast is sound because this method is not const, so
// the section itself is not a const object.
TIniFile::TSection& TIniFile::SectionForWrite(const QString& name) {
    if (const TSection* found = FindSection(name))
        return const_cast<TSection&>(*found);
    TSection section(&FLineMemory);
    section.Header = Append(QString(QLatin1Char('[') + name + QLatin1Char(']')));
    // The name is a span inside the header just appended, one unit past its '['.
    section.Name = {section.Header.Start + 1, name.size()};
    section.First = true;
    FLastSection = qsizetype(FSections.size());
    FSectionIndex.insert(FoldedName(name), FLastSection);
    FSections.push_back(std::move(section));
    return FSections.back();
}

// The first of several keys with one name wins, in the line-by-line search and in the index alike.
const TIniFile::TLine* TIniFile::FindKey(const TSection& section, const QString& key) const {
    if (section.Lines.size() <= LongSection) {
        for (const TLine& line : section.Lines)
            if (line.IsKey && line.NameLength == uint32_t(key.size()) &&
                SameName(TrimBlanks(View(line.Key)), key))
                return &line;
        return nullptr;
    }
    // Built on the first lookup in a long section. It stores positions, which stay right when
    // lines are added at the end.
    if (!section.KeyIndex) {
        auto index = std::make_unique<QHash<QString, qsizetype>>();
        for (size_t i = 0; i < section.Lines.size(); ++i) {
            const TLine& line = section.Lines[i];
            if (!line.IsKey)
                continue;
            const QString folded = FoldedName(TrimBlanks(View(line.Key)));
            // Keeps the earliest line of a repeated key, as the search of short sections does.
            if (!index->contains(folded))
                index->insert(folded, qsizetype(i));
        }
        section.KeyIndex = std::move(index);
    }
    const auto it = section.KeyIndex->constFind(FoldedName(key));
    return it == section.KeyIndex->cend() ? nullptr : &section.Lines[size_t(*it)];
}

// The view points into FText, so it must be used or copied before the next write. A key with
// nothing after '=' gives an empty view, not nullopt, and so counts as existing.
std::optional<QStringView> TIniFile::RawValue(const QString& section, const QString& key) const {
    const TSection* s = FindSection(section);
    if (!s)
        return std::nullopt;
    const TLine* line = FindKey(*s, key);
    if (!line)
        return std::nullopt;
    return View(line->Value);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return RawValue(section, key).has_value();
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const std::optional<QStringView> raw = RawValue(section, key);
    return raw ? DecodeValue(*raw).toString() : def;
}

int32_t TIniFile::ReadInteger(const QString& section, const QString& key, int32_t def) const {
    const std::optional<QStringView> raw = RawValue(section, key);
    // The default stands in for a value that is no integer as well as for a missing key.
    return raw ? ParseInteger(DecodeValue(*raw)).value_or(def) : def;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
    const std::optional<QStringView> raw = RawValue(section, key);
    return raw ? TextToFloat(DecodeValue(*raw)).value_or(def) : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // Any integer but 0 is true. A word such as "true" does not parse as an integer and gives the
    // default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Replaced text stays behind in FText, which grows with each write; Serialize skips it because no
// span points there any more.
void TIniFile::WriteText(const QString& section, const QString& key, QStringView value) {
    TSection& s = SectionForWrite(section);
    const auto appendStored = [this, value] {
        const qsizetype start = FText.size();
        AppendStored(FText, value);
        return TSpan{start, FText.size() - start};
    };
    if (TLine* line = const_cast<TLine*>(FindKey(s, key))) {
        line->Value = appendStored();
    } else {
        const TSpan keySpan = Append(key);
        s.Lines.push_back({keySpan, appendStored(), true, uint32_t(TrimBlanks(key).size())});
        // Without this an index built earlier would not know the new key, and the next write of it
        // would add a second line.
        if (s.KeyIndex)
            s.KeyIndex->insert(FoldedName(key), qsizetype(s.Lines.size() - 1));
    }
    FDirty = true;
}

void TIniFile::EraseSection(const QString& section) {
    // Goes through all sections, since a repeated name would otherwise survive the erasure and be
    // read after the next load. Index 0 is left out: its lines belong to no named section.
    for (size_t i = 1; i < FSections.size(); ++i) {
        TSection& s = FSections[i];
        if (!s.Erased && SameName(View(s.Name), section)) {
            // Marked rather than removed, so the positions in FSectionIndex stay valid. Writing to
            // the name again makes a new section at the end.
            s.Erased = true;
            s.Lines.clear();
            s.KeyIndex.reset();
            FDirty = true;
        }
    }
    FSectionIndex.remove(FoldedName(section));
    FLastSection = -1;
}

QString TIniFile::Serialize() const {
    static const QLatin1String LineEnd("\r\n");
    QString out;
    out.reserve(FText.size() + 16);
    for (const TSection& section : FSections) {
        if (section.Erased)
            continue;
        // The lines before the first header have no header of their own to write.
        if (section.Header.Length > 0) {
            out += View(section.Header);
            out += LineEnd;
        }
        for (const TLine& line : section.Lines) {
            if (line.IsKey) {
                out += View(line.Key);
                out += QLatin1Char('=');
            }
            out += View(line.Value);
            // Each line ends in CR LF, whatever break it had when it was read.
            out += LineEnd;
        }
    }
    return out;
}

void TIniFile::UpdateFile() {
    if (!FDirty)
        return;
    if (!ReplaceFileAtomically(FFileName, EncodeIniText(Serialize()), FLinks))
        throw ETarvoError(CannotWriteMessage(FFileName, errno));
    // Cleared only after the file was replaced, so a failed save can be tried again.
    FDirty = false;
}

void TIniWriter::WriteText(const QString& section, const QString& key, QStringView value) {
    static const QLatin1String LineEnd("\r\n");
    // A header is written whenever the section changes, so the keys of one section must be written
    // in one run: coming back to it later would start a second section of that name, which
    // TIniFile's lookups do not see. FInSection gives the first section its header even when its
    // name is empty.
    if (!FInSection || section != FSection) {
        FText += QLatin1Char('[');
        FText += section;
        FText += QLatin1Char(']');
        FText += LineEnd;
        FSection = section;
        FInSection = true;
    }
    FText += key;
    FText += QLatin1Char('=');
    AppendStored(FText, value);
    FText += LineEnd;
}

// The encoding is chosen for the text as a whole: one character outside windows-1251 puts all of
// it in UTF-8.
QByteArray TIniWriter::Bytes() const { return EncodeIniText(FText); }

void TIniWriter::UpdateFile() {
    if (!ReplaceFileAtomically(FFileName, Bytes()))
        throw ETarvoError(CannotWriteMessage(FFileName, errno));
}
