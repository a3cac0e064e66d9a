/*
 * Checks how ini files are read, changed and written, down to the bytes on disk. A typical test
 * puts raw bytes into a temporary folder, opens them with TIniFile and compares the values read,
 * or makes writes and compares the whole file afterwards. Writes stay in memory, visible to reads
 * on the same object, until UpdateFile or the release of the object carries them to disk; this is
 * why many objects live in a block of their own that ends before the file is looked at. The
 * encoding functions are also tested directly, and the last test holds TIniWriter to the same
 * output as TIniFile.
 */
#include "PersistenceTestUtil.h"

#include "model/FormatSettings.h"
#include "model/TarvoError.h"
#include "persistence/IniEncoding.h"
#include "persistence/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <unistd.h>

#include <sys/stat.h>

namespace {

// These match the "[S]" and "K=" spelled out in the raw bytes of the tests, so the two have to
// change together.
const QString S = QStringLiteral("S");
const QString K = QStringLiteral("K");

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToLetterCase) {
    TTempFolder dir;
    const QString path = dir.Path("a.ini");
    WriteBytes(path, "[Main]\r\nLastPath=x\r\n[Данные]\r\nКлюч=1\r\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("MAIN", "lastpath", "d"), "x");
    // Case is folded for Cyrillic as well, so a comparison that knows ASCII letters alone would
    // fail here.
    EXPECT_EQ(ini.ReadString("данные", "КЛЮЧ", "d"), "1");
    // A missing key and a missing section both give the caller's default.
    EXPECT_EQ(ini.ReadString("Main", "Missing", "d"), "d");
    EXPECT_EQ(ini.ReadString("Missing", "LastPath", "d"), "d");
}

TEST(IniFile, MissingFileFolderOrPipeReadsAsEmpty) {
    TTempFolder dir;
    // Opening a pipe for reading normally blocks until somebody writes to it, and nobody does
    // here, so a reader that opened it like a plain file would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.Path("pipe")).constData(), 0600), 0);
    // The empty name gives the folder itself, and /dev/zero never comes to an end, so reading
    // until the end of the file would not return. None of these paths may raise an error.
    for (const QString& path : {dir.Path("none.ini"), dir.Path("none/x.ini"), dir.Path(""),
                                dir.Path("pipe"), QString("/dev/zero"), QString()}) {
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadString(S, K, "d"), "d") << path.toStdString();
    }
}

TEST(IniFile, ValuesAreTrimmedAndLoseOneEnclosingPairOfQuotes) {
    struct TCase {
        const char* Stored;
        const char* Read;
    };
    // Trimming comes first and the quotes second, so spaces inside the quotes survive. A pair
    // needs two equal quote characters: a lone quote and a mixed pair stay as they are. Just one
    // pair goes, so ""x"" still reads as "x" with its quotes.
    const TCase cases[] = {
        {"", ""},
        {"  a b  ", "a b"},
        {"\ta\t", "a"},
        {"\"quoted\"", "quoted"},
        {"'single'", "single"},
        {"  \" padded \"  ", " padded "},
        {"\"mixed'", "\"mixed'"},
        {"\"", "\""},
        {"\"\"", ""},
        {"\"\"x\"\"", "\"x\""},
        {"a=b=c", "a=b=c"},
    };
    for (const TCase& c : cases) {
        TTempFolder dir;
        const QString path = dir.Path("v.ini");
        WriteBytes(path, QByteArray("[S]\r\nK=") + c.Stored + "\r\n");
        EXPECT_EQ(TIniFile(path).ReadString(S, K, "d"), QString(c.Read)) << c.Stored;
    }
}

TEST(IniFile, ReadsLineEndsOfEveryKindAndIgnoresKeysOutsideSections) {
    TTempFolder dir;
    const QString path = dir.Path("e.ini");
    // Mixes a lone CR, CRLF, a lone LF and a last line without an end. The second [S] repeats an
    // earlier section, and the first line stands before any section.
    WriteBytes(path, "K=outside\n[S]\nA=1\rB=2\r\n\r\n   \nC=3\n[S]\nD=4\n[T]\nA=5\nA=6");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(S, "A", "d"), "1");
    EXPECT_EQ(ini.ReadString(S, "B", "d"), "2");
    EXPECT_EQ(ini.ReadString(S, "C", "d"), "3");
    EXPECT_EQ(ini.ReadString(S, K, "d"), "d");
    // The first of duplicate sections and of duplicate keys is the one read.
    EXPECT_EQ(ini.ReadString(S, "D", "d"), "d");
    EXPECT_EQ(ini.ReadString("T", "A", "d"), "5");
}

TEST(IniFile, LongLinesSplitAtTheirFirstEqualsSignAndEndAtAnyLineBreak) {
    TTempFolder dir;
    const QString path = dir.Path("l.ini");
    // Keys, values and breaks on either side of every eighth unit.
    WriteBytes(path, "[LongSectionName]\nKeyOfFifteen15=value=with=signs\rK=v\r\n"
                     "Sixteen_units_16=x\n1234567=8\r\nAbcdefgh=\n=NoName\nTail=end");
    const TIniFile ini(path);
    const QString section = QStringLiteral("longsectionname");
    EXPECT_EQ(ini.ReadString(section, "KeyOfFifteen15", "d"), "value=with=signs");
    EXPECT_EQ(ini.ReadString(section, K, "d"), "v");
    // The key fills two groups of eight characters exactly, so its equals sign opens the third.
    EXPECT_EQ(ini.ReadString(section, "Sixteen_units_16", "d"), "x");
    // With seven characters in the key, the equals sign is the eighth of the line.
    EXPECT_EQ(ini.ReadString(section, "1234567", "d"), "8");
    // The key is there with nothing after its equals sign, so the result is the empty text and not
    // the default.
    EXPECT_EQ(ini.ReadString(section, "Abcdefgh", "d"), "");
    // A line that begins with an equals sign has a key with an empty name, and it can be read
    // under that name.
    EXPECT_EQ(ini.ReadString(section, "", "d"), "NoName");
    EXPECT_EQ(ini.ReadString(section, "Tail", "d"), "end");
}

TEST(IniFile, TheFirstOfARepeatedKeyIsReadInAnyOrderOfReading) {
    TTempFolder dir;
    const QString path = dir.Path("r.ini");
    // The line " a =3" repeats A, because names are compared without their outer spaces and
    // without regard to case; "c=6" repeats C in the same way.
    WriteBytes(path, "[S]\r\nA=1\r\nB=2\r\n a =3\r\nC=4\r\nB=5\r\nc=6\r\n");
    const TIniFile ini(path);
    // Each key read after the ones beyond its first line, and again from the top.
    for (int pass = 0; pass < 2; ++pass) {
        // Asking for C first takes the search past the lines of A and B. They must still be found
        // afterwards, and with their first values, not the 3 and 5 further down.
        EXPECT_EQ(ini.ReadString(S, "C", "d"), "4");
        EXPECT_EQ(ini.ReadString(S, "B", "d"), "2");
        EXPECT_EQ(ini.ReadString(S, "A", "d"), "1");
        EXPECT_EQ(ini.ReadString(S, "c", "d"), "4");
        EXPECT_EQ(ini.ReadString(S, "b", "d"), "2");
        // An absent key means looking through the whole section, after which the second pass has
        // to find the first lines again.
        EXPECT_EQ(ini.ReadString(S, "D", "d"), "d");
    }
}

TEST(IniFile, ReadsIntegersInDecimalAndHexadecimal) {
    struct TCase {
        const char* Stored;
        int32_t Read;
    };
    // None of the stored numbers equals this, so a result of -7 can only mean that the text was
    // refused.
    const int32_t def = -7;
    // Hexadecimal takes a $ or 0x prefix, in either case and after an optional sign, so -$10 is
    // -16. It may fill 32 bits, which makes $FFFFFFFF equal to -1, while one more digit gives the
    // default. Decimal numbers have to lie within the signed 32-bit range. The whole text must be
    // a number: a trailing letter, an inner space, a fraction, an exponent, a bare prefix or a
    // digit outside ASCII gives the default.
    const TCase cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {" 42 ", 42},
        {"\"5\"", 5},
        {"$FF", 255},
        {"$ff", 255},
        {"0x0000FF", 255},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$100000000", def},
        {"2147483647", 2147483647},
        {"2147483648", def},
        {"-2147483648", INT32_MIN},
        {"-2147483649", def},
        {"99999999999999999999", def},
        {"", def},
        {"12a", def},
        {"1 2", def},
        {"0x", def},
        {"$", def},
        {"-", def},
        {"1e3", def},
        {"1.0", def},
        {"٣", def},
    };
    for (const TCase& c : cases) {
        TTempFolder dir;
        const QString path = dir.Path("i.ini");
        WriteBytes(path, QByteArray("[S]\r\nK=") + c.Stored + "\r\n");
        EXPECT_EQ(TIniFile(path).ReadInteger(S, K, def), c.Read) << c.Stored;
    }
}

TEST(IniFile, ReadsBooleansAsIntegers) {
    TTempFolder dir;
    const QString path = dir.Path("b.ini");
    WriteBytes(path, "[S]\r\nOne=1\r\nZero=0\r\nFive=5\r\nHex=$1\r\nBad=yes\r\n");
    const TIniFile ini(path);
    // In this and the next three checks the default is the opposite of the expected answer, so
    // falling back to it would be noticed.
    EXPECT_TRUE(ini.ReadBool(S, "One", false));
    EXPECT_FALSE(ini.ReadBool(S, "Zero", true));
    // Any integer other than zero counts as true, not just 1.
    EXPECT_TRUE(ini.ReadBool(S, "Five", false));
    EXPECT_TRUE(ini.ReadBool(S, "Hex", false));
    // "yes" is not an integer, so the default comes back; asking with both defaults shows that the
    // text itself decides nothing.
    EXPECT_TRUE(ini.ReadBool(S, "Bad", true));
    EXPECT_FALSE(ini.ReadBool(S, "Bad", false));
    EXPECT_FALSE(ini.ReadBool(S, "Missing", false));
}

TEST(IniFile, ReadsRealsOnlyUnderTheDecimalSeparatorInForce) {
    TTempFolder dir;
    const QString path = dir.Path("f.ini");
    WriteBytes(path, "[S]\r\nPoint=180.5\r\nComma=180,5\r\nWhole=180\r\nBad=1.2.3\r\nExp=9E-5\r\n");
    {
        // The comma is the second separator here, yet "180,5" is still refused: a real number is
        // accepted with the decimal separator alone.
        TScopedFormatSettings point({QLatin1Char('.'), QLatin1Char(',')});
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadFloat(S, "Point", -1), 180.5);
        EXPECT_EQ(ini.ReadFloat(S, "Comma", -1), -1);
        // A number without a fraction reads the same under either separator.
        EXPECT_EQ(ini.ReadFloat(S, "Whole", -1), 180);
        EXPECT_EQ(ini.ReadFloat(S, "Bad", -1), -1);
        EXPECT_EQ(ini.ReadFloat(S, "Exp", -1), 9E-5);
    }
    {
        TScopedFormatSettings comma({QLatin1Char(','), QLatin1Char(' ')});
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadFloat(S, "Point", -1), -1);
        EXPECT_EQ(ini.ReadFloat(S, "Comma", -1), 180.5);
        EXPECT_EQ(ini.ReadFloat(S, "Whole", -1), 180);
    }
}

TEST(IniFile, WritesEachKindOfValue) {
    TTempFolder dir;
    const QString path = dir.Path("w.ini");
    // The comma in force is what turns -12.25 into "-12,25" in the file.
    TScopedFormatSettings comma({QLatin1Char(','), QLatin1Char(' ')});
    TIniFile ini(path);
    ini.WriteInteger(S, "Int", -12);
    ini.WriteInteger(S, "Colour", 16777215);
    ini.WriteBool(S, "True", true);
    ini.WriteBool(S, "False", false);
    ini.WriteFloat(S, "Real", -12.25);
    ini.WriteFloat(S, "Small", 9E-5);
    ini.WriteString(S, "Text", "Заголовок");
    ini.UpdateFile();
    // The expected text goes through the encoder because it contains Cyrillic; the comparison then
    // covers the layout and the order of the keys, while the choice of encoding has tests of its
    // own.
    EXPECT_EQ(ReadBytes(path), EncodeIniText("[S]\r\nInt=-12\r\nColour=16777215\r\nTrue=1\r\n"
                                             "False=0\r\nReal=-12,25\r\nSmall=9E-5\r\n"
                                             "Text=Заголовок\r\n"));
}

TEST(IniFile, WriteReplacesKeysWhereTheyStandAndAppendsNewOnes) {
    TTempFolder dir;
    const QString path = dir.Path("p.ini");
    WriteBytes(path, "; comment\n[A]\nX = 1\ny=2\nodd line\n[B]\nz=3\n");
    {
        TIniFile ini(path);
        ini.WriteString("a", "x", "9");
        ini.WriteString("A", "New", "5");
        ini.WriteString("C", "k", "1");
        ini.WriteString("b", "Z", "4");
        ini.UpdateFile();
    }
    // A replaced line keeps everything up to its equals sign, including the case and spacing of
    // the key, so "X = 1" becomes "X =9" although it was written as "x". New keys go after the
    // last line of their section and new sections to the end of the file. Comments and lines
    // without an equals sign stay, and every line end becomes CRLF.
    EXPECT_EQ(ReadBytes(path), "; comment\r\n[A]\r\nX =9\r\ny=2\r\nodd line\r\nNew=5\r\n"
                               "[B]\r\nz=4\r\n[C]\r\nk=1\r\n");
}

TEST(IniFile, EraseSectionRemovesEverySectionOfThatNameAndANewOneGoesToTheEnd) {
    TTempFolder dir;
    const QString path = dir.Path("m.ini");
    WriteBytes(path, "[MRU]\r\nFile1=a\r\n[Main]\r\nK=1\r\n[mru]\r\nFile2=b\r\n");
    {
        TIniFile ini(path);
        // Removes both [MRU] and [mru], together with their keys.
        ini.EraseSection("Mru");
        // The removal is seen at once, before anything is written to disk.
        EXPECT_EQ(ini.ReadString("MRU", "File1", "d"), "d");
        // The section no longer exists, so this creates it anew after [Main], spelled as it is
        // given here.
        ini.WriteString("MRU", "Count", "9");
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadBytes(path), "[Main]\r\nK=1\r\n[MRU]\r\nCount=9\r\n");
}

// Values that the reader's trimming and quote stripping, a line break or the old limit of
// 2047 characters would otherwise change.
TEST(IniFile, EveryTextReadsBackAsItWasWritten) {
    // The text of 5000 characters goes well past the former limit. The last one is U+0098, a
    // control character whose number is the one byte that windows-1251 leaves unassigned.
    const QString texts[] = {
        "",
        "  leading",
        "trailing\t",
        " both ",
        "\"quoted\"",
        "'single'",
        "\"",
        "'a\"",
        "\"\"",
        "a=b",
        "[Section]",
        "; not a comment",
        "Вё",
        "Заголовок «Итоги» №1 — €",
        "日本語 and 😀",
        QString(5000, QLatin1Char('x')),
        QString(QChar(0x98)),
    };
    for (const QString& text : texts) {
        TTempFolder dir;
        const QString path = dir.Path("t.ini");
        {
            TIniFile ini(path);
            ini.WriteString(S, K, text);
            // A second key shows that the value before it did not run on into the following line
            // or swallow it.
            ini.WriteString(S, "After", "1");
            ini.UpdateFile();
        }
        // A new object has to read the file from disk, so the text really passes through quoting
        // and encoding.
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadString(S, K, "d"), text) << text.toStdString();
        EXPECT_EQ(ini.ReadString(S, "After", "d"), "1") << text.toStdString();
    }
}

TEST(IniFile, LineBreaksInAValueCannotAddKeysOrSections) {
    TTempFolder dir;
    const QString path = dir.Path("n.ini");
    {
        TIniFile ini(path);
        ini.WriteString(S, K, "a\r\n[Evil]\r\nX=1\nY=2\rZ");
        ini.UpdateFile();
    }
    const QByteArray bytes = ReadBytes(path);
    // Two line ends in all, one after "[S]" and one after the key's line, so no break from the
    // value reached the file.
    EXPECT_EQ(bytes.count('\n'), 2);
    EXPECT_EQ(bytes.count('\r'), 2);
    const TIniFile ini(path);
    // CRLF turns into a single space, and so does a lone CR or LF.
    EXPECT_EQ(ini.ReadString(S, K, "d"), "a [Evil] X=1 Y=2 Z");
    EXPECT_EQ(ini.ReadString("Evil", "X", "d"), "d");
}

TEST(IniFile, WritesWindows1251WhenEveryCharacterFitsAndUtf8Otherwise) {
    EXPECT_EQ(EncodeIniText("K=Заголовок"), "K=\xC7\xE0\xE3\xEE\xEB\xEE\xE2\xEE\xEA");
    // Both signs lie outside ASCII but have a byte in windows-1251, so they do not force UTF-8.
    EXPECT_EQ(EncodeIniText("K=€№"), "K=\x88\xB9");
    // One character without a windows-1251 byte switches the whole text to UTF-8, the Cyrillic
    // letters included.
    EXPECT_EQ(EncodeIniText("K=Заголовок 日"), QString("K=Заголовок 日").toUtf8());
    // These windows-1251 bytes would be valid UTF-8 and read back as "¸".
    EXPECT_EQ(EncodeIniText("K=Вё"), QString("K=Вё").toUtf8());
}

TEST(IniFile, ReadsUtf8WhenValidAndWindows1251Otherwise) {
    EXPECT_EQ(DecodeIniText("\xC7\xE0\xE3"), "Заг");
    EXPECT_EQ(DecodeIniText(QString("Заг").toUtf8()), "Заг");
    // The byte order mark does not become part of the text.
    EXPECT_EQ(DecodeIniText("\xEF\xBB\xBF" + QString("Заг").toUtf8()), "Заг");
    // Invalid UTF-8: an overlong form, a surrogate, a lone continuation byte.
    EXPECT_EQ(DecodeIniText("\xC0\xAF"), "АЇ");
    // Spelled with an escape because the middle character is a no-break space, which could not be
    // told from a plain one here.
    EXPECT_EQ(DecodeIniText("\xED\xA0\x80"), QString::fromUtf16(u"н\u00A0Ђ"));
    EXPECT_EQ(DecodeIniText("a\x80"), "aЂ");
    // A single byte from 0x80 up is never valid UTF-8, so each is read as windows-1251 and has to
    // come back as the same byte, even the unassigned 0x98.
    for (int b = 0x80; b < 256; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(EncodeIniText(DecodeIniText(one)), one) << b;
    }
}

TEST(IniFile, Windows1251LettersAreTranslatedWhereverTheyStand) {
    // A sign and a letter outside ASCII at each place of a text of ASCII around them; the
    // sign's byte is no UTF-8 lead, so the bytes are windows-1251 either way.
    for (int before = 0; before < 9; ++before) {
        // With up to eight letters before the sign and four after it, the last letter stands
        // anywhere from the second to the fourteenth place, so it falls on both sides of a
        // boundary at eight.
        for (int after = 0; after < 5; ++after) {
            const QString text = QString(before, QLatin1Char('a')) + QStringLiteral("€") +
                                 QString(after, QLatin1Char('b')) + QStringLiteral("Ж");
            const QByteArray bytes =
                QByteArray(before, 'a') + "\x88" + QByteArray(after, 'b') + "\xC6";
            EXPECT_EQ(EncodeIniText(text), bytes) << before << ' ' << after;
            EXPECT_EQ(DecodeIniText(bytes), text) << before << ' ' << after;
        }
    }
}

TEST(IniFile, TakesAsUtf8ExactlyWhatAStrictDecoderTakes) {
    // Each with text around it, as a line of a file: the longest forms and the edges of the
    // ranges, noncharacters, and sequences cut short, overlong or beyond U+10FFFF.
    const char* const sequences[] = {"\xC2\x80",
                                     "\xDF\xBF",
                                     "\xE2\x82\xAC",
                                     "\xED\x9F\xBF",
                                     "\xEF\xBF\xBE",
                                     "\xF0\x9D\x90\x80",
                                     "\xF4\x8F\xBF\xBF",
                                     "\xF4\x90\x80\x80",
                                     "\xF5\x80\x80\x80",
                                     "\xE0\x80\x80",
                                     "\xF0\x80\x80\x80",
                                     "\xC1\xBF",
                                     "\xC2",
                                     "\xE2\x82",
                                     "\xF0\x9D\x90",
                                     "\xBF",
                                     "\xED\xBF\xBF",
                                     "\xC2\xC2\x80"};
    for (const char* sequence : sequences) {
        const QByteArray bytes = QByteArray("Title=") + sequence + "\r\n";
        // Qt's own decoder serves as the reference. Being stateless, it reports a sequence cut
        // short at the end as an error instead of waiting for more bytes.
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = strict.decode(bytes);
        // Valid bytes must give the reference's text. Invalid ones must be read as windows-1251,
        // which the round trip proves: replacement characters from a UTF-8 reading could not be
        // turned back into the original bytes.
        if (!strict.hasError())
            EXPECT_EQ(DecodeIniText(bytes), decoded) << sequence;
        else
            EXPECT_EQ(EncodeIniText(DecodeIniText(bytes)), bytes) << sequence;
    }
}

// The byte order mark says the file is UTF-8: a sequence that is not becomes U+FFFD, and the
// rest stays UTF-8, where it used to make the whole file windows-1251.
TEST(IniFile, AFileMarkedAsUtf8IsReadAsUtf8EvenWhereItIsNot) {
    const QByteArray mark = "\xEF\xBB\xBF";
    struct TCase {
        QByteArray Bytes;
        QString Text;
        bool InvalidUtf8;
    };
    // In the third row the byte FF gives one U+FFFD and the letter after it is still read as
    // UTF-8; in the fourth a lead byte cut off by the end of the file gives one as well. The last
    // row has no mark, so its bytes are plain windows-1251 and do not count as invalid.
    const TCase cases[] = {
        {mark + QString("K=Заг").toUtf8(), "K=Заг", false},
        {mark + "K=ascii", "K=ascii", false},
        {mark + QString("K=За").toUtf8() + "\xFF" + QString("г").toUtf8(),
         QString::fromUtf16(u"K=За\uFFFDг"), true},
        {mark + "K=\xD0", QString::fromUtf16(u"K=\uFFFD"), true},
        {"K=\xC7\xE0\xE3\xFF", "K=Загя", false},
    };
    for (const TCase& c : cases) {
        const TDecodedText decoded = DecodeIniFile(c.Bytes);
        EXPECT_EQ(decoded.Text, c.Text) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(decoded.InvalidUtf8, c.InvalidUtf8) << c.Bytes.toHex().toStdString();
    }
}

TEST(IniFile, ReleasingTheLayerWritesWhatWasWrittenButNotWhileAnErrorUnwinds) {
    TTempFolder dir;
    const QString kept = dir.Path("kept.ini");
    {
        TIniFile ini(kept);
        // There is no UpdateFile here: leaving the block is what writes the file.
        ini.WriteString(S, K, "v");
    }
    EXPECT_EQ(ReadBytes(kept), "[S]\r\nK=v\r\n");

    const QString dropped = dir.Path("dropped.ini");
    try {
        TIniFile ini(dropped);
        ini.WriteString(S, K, "v");
        // The object is destroyed by the unwinding, before the handler runs, and must recognise
        // this; otherwise a half-made set of changes would reach the disk.
        throw ETarvoError("failed half-way");
    } catch (const ETarvoError&) {
    }
    EXPECT_FALSE(QFile::exists(dropped));
}

TEST(IniFile, AFailedWriteSaysSoAndLeavesTheEarlierFileAsItWas) {
    TTempFolder dir;
    const QString path = dir.Path("old.ini");
    const QByteArray old = "[S]\r\nK=old\r\n";
    WriteBytes(path, old);
    TIniFile ini(path);
    // Longer than the 4096 bytes allowed below, so the write fails part of the way and not at the
    // opening of the file.
    ini.WriteString(S, K, QString(10000, QLatin1Char('n')));
    {
        // The limit ends with this block, before the folder is examined.
        TFileSizeLimit fullDisk(4096);
        try {
            ini.UpdateFile();
            FAIL() << "no error";
        } catch (const ETarvoError& e) {
            EXPECT_EQ(e.Message(), "Не удалось записать файл «" + path + "»: Файл слишком велик");
        }
    }
    EXPECT_EQ(ReadBytes(path), old);
    // The failed attempt leaves no partial copy listed beside the old file.
    EXPECT_EQ(QDir(dir.Path("")).entryList(QDir::Files), QStringList{"old.ini"});

    // The first target is the folder itself, the second lies in a folder that does not exist, so
    // the reason differs while the rest of the message stays the same.
    const std::pair<QString, QString> failures[] = {
        {dir.Path(""), "Это каталог"},
        {dir.Path("missing/x.ini"), "Нет такого файла или каталога"},
    };
    for (const auto& [target, reason] : failures) {
        TIniFile other(target);
        other.WriteString(S, K, "v");
        try {
            other.UpdateFile();
            FAIL() << "no error for " << target.toStdString();
        } catch (const ETarvoError& e) {
            EXPECT_EQ(e.Message(), "Не удалось записать файл «" + target + "»: " + reason);
        }
    }
}

TEST(IniFile, AReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is writable to root";
    TTempFolder dir;
    const QString path = dir.Path("ro.ini");
    WriteBytes(path, "[S]\r\nK=old\r\n");
    // The folder stays writable, so renaming a new file over this one would succeed. The refusal
    // has to come from the permissions of the file itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    TIniFile ini(path);
    ini.WriteString(S, K, "new");
    EXPECT_THROW(ini.UpdateFile(), ETarvoError);
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=old\r\n");
}

TEST(IniFile, AFileThatCannotBeReadSaysSo) {
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable to root";
    TTempFolder dir;
    const QString path = dir.Path("secret.ini");
    WriteBytes(path, "[S]\r\nK=1\r\n");
    // The file can be written but not read. Unlike a missing file, which reads as empty, this has
    // to be an error, or a later update could replace contents that were never seen.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    try {
        // The error comes from the constructor, before a value is asked for.
        TIniFile ini(path);
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(), "Не удалось прочитать файл «" + path + "»: Отказано в доступе");
    }
}

TEST(IniFile, WritingThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TTempFolder dir;
    const QString file = dir.Path("real.ini");
    const QString link = dir.Path("link.ini");
    WriteBytes(file, "[S]\r\nK=old\r\n");
    ASSERT_TRUE(QFile::link(file, link));
    {
        TIniFile ini(link);
        ini.WriteString(S, K, "new");
        ini.UpdateFile();
    }
    // Renaming a new file over the link's own path would have turned the link into a plain file
    // and left the real one with its old contents.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(file), "[S]\r\nK=new\r\n");
}

TEST(IniFile, RefusesFilesBeyondItsLimitsWithAClearError) {
    TTempFolder dir;
    const QString big = dir.Path("big.ini");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing gives a file one byte over the limit without writing its contents out.
        ASSERT_TRUE(file.resize(TIniFile::MaxFileSize + 1));
    }
    try {
        TIniFile ini(big);
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(), "Файл \"" + big + "\" слишком велик: больше " +
                                   QString::number(TIniFile::MaxFileSize / (1024 * 1024)) + " МБ");
    }

    const QString many = dir.Path("many.ini");
    // One line more than allowed, each with a character in it, since blank lines are not counted.
    WriteBytes(many, QByteArray("x\n").repeated(TIniFile::MaxLines + 1));
    try {
        TIniFile ini(many);
        FAIL() << "no error";
    } catch (const ETarvoError& e) {
        EXPECT_EQ(e.Message(), "Файл \"" + many + "\" слишком велик: больше " +
                                   QString::number(TIniFile::MaxLines) + " строк");
    }
    // Blank lines cost nothing and do not count.
    WriteBytes(many, QByteArray("\n").repeated(TIniFile::MaxLines + 1) + "[S]\nK=1\n");
    // The key stands after more blank lines than the line limit, so finding it shows that they
    // were skipped.
    EXPECT_EQ(TIniFile(many).ReadInteger(S, K, 0), 1);
}

TEST(IniFile, LongSectionsFindTheirKeys) {
    TTempFolder dir;
    const QString path = dir.Path("long.ini");
    QByteArray text = "[S]\r\n";
    for (int i = 0; i < 1000; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i * 3) + "\r\n";
    // Repeats Key5 in another case at the far end of the section. If this line won, its text would
    // not be a number and the read below would give -1 instead of 15.
    text += "key5=duplicate\r\n";
    WriteBytes(path, text);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(S, "KEY999", -1), 2997);
    EXPECT_EQ(ini.ReadInteger(S, "key5", -1), 15);
    // Writes after reads: whatever the object remembers from the lookups above has to take in both
    // the changed value and the new key.
    ini.WriteInteger(S, "Key500", 1);
    ini.WriteInteger(S, "New", 2);
    EXPECT_EQ(ini.ReadInteger(S, "key500", -1), 1);
    EXPECT_EQ(ini.ReadInteger(S, "NEW", -1), 2);
}

} // namespace

TEST(IniWriter, WritesWhatTheIniFileWritesForTheSameWrites) {
    // Values that need quotes, line breaks, a text beyond windows-1251, every kind of value.
    const auto write = [](auto& ini) {
        ini.WriteString("Header", "FileSign", "TTarvoChart");
        ini.WriteFloat("Header", "Width", 297.5);
        ini.WriteInteger("Header", "Color", -16777216);
        ini.WriteBool("Header", "Visible", true);
        ini.WriteString("Title", "Caption", " padded ");
        ini.WriteString("Title", "Quoted", "'both'");
        ini.WriteString("Title", "Lines", "one\r\ntwo\nthree");
        // These are the UTF-8 bytes of "€ 日". The euro sign alone would fit windows-1251; the
        // second character makes the whole file UTF-8.
        ini.WriteString("Category0", "Title", QString::fromUtf8("\xe2\x82\xac \xe6\x97\xa5"));
        ini.WriteString("Category0", "Empty", "");
        ini.WriteBool("Category1", "BarVisible", false);
    };
    TTempFolder dir;
    {
        TIniFile ini(dir.Path("file.ini"), TIniOpen::ioReplace);
        write(ini);
        ini.UpdateFile();
    }
    TIniWriter writer(dir.Path("writer.ini"));
    write(writer);
    writer.UpdateFile();
    const QByteArray expected = ReadBytes(dir.Path("file.ini"));
    // Without this check, two empty files would count as equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadBytes(dir.Path("writer.ini")), expected);
}
