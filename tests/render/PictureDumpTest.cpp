/*
 * Checks the text that DumpPicture makes of a picture: a line with its size, then a line for each
 * record in the order they were added. The picture is sized with Clear, filled with Add and
 * compared as one string, so a changed word, number or order in the format fails the test.
 */
#include "RenderTestSupport.h"

using namespace render_test;

TEST(PictureDump, EveryRecordKind) {
    TPicture picture;
    picture.Clear(7128, 5040);
    // Colours are dumped as decimal numbers with red in the low byte: clGray is 0x808080, so
    // 8421504, and clOrange is 0x00AAFF, so 43775.
    picture.Add(TLineRecord{{1, 2}, {3, 4}, {clGray, 0}});
    picture.Add(TRectRecord{{-5, 6, 7, 8}, TPicturePen{clRed, 10}, clWhite});
    // A missing pen or brush is written as "none", which keeps it apart from black, whose number
    // is 0.
    picture.Add(TRectRecord{{5, 6, 7, 8}, std::nullopt, std::nullopt});
    // A negative colour number keeps its sign in the dump.
    picture.Add(TFillRecord{{0, 0, 7128, 5040}, -2147483643});
    picture.Add(TGradientRecord{{1, 2, 3, 4}, clYellow, clOrange, false});
    picture.Add(TGradientRecord{{1, 2, 3, 4}, clYellow, clOrange, true});
    picture.Add(TTextRecord{{0, 0, 7128, 240},
                            {3297, 155},
                            QStringLiteral("Заголовок"),
                            {QStringLiteral("Arial"), 103, fsBold, 1, 0},
                            clBlack,
                            {}});
    // Quotes, backslashes and control characters are escaped, so a text with line breaks still
    // takes one line of the dump. The four styles appear as the letters b, i, u and s, in that
    // order.
    picture.Add(TTextRecord{{0, 0, 10, 10},
                            {0, 9},
                            QStringLiteral("a\\b\"c\r\nd\te\x01"),
                            {QStringLiteral("My \"Font\""), 5,
                             TFontStyles(fsBold | fsItalic | fsUnderline | fsStrikeOut), 1, 0},
                            0x0000FF,
                            {}});
    picture.Add(TTextRecord{{0, 0, 10, 10},
                            {0, 9},
                            QStringLiteral("x"),
                            {QStringLiteral("Arial"), 85, fsItalic, 1, 0},
                            clWhite,
                            {}});
    EXPECT_EQ(DumpPicture(picture),
              "picture 7128 5040\n"
              "line 1 2 3 4 pen 8421504 0\n"
              "rect -5 6 7 8 pen 255 10 brush 16777215\n"
              "rect 5 6 7 8 pen none brush none\n"
              "fill 0 0 7128 5040 -2147483643\n"
              "gradient 1 2 3 4 65535 43775 horz\n"
              "gradient 1 2 3 4 65535 43775 vert\n"
              "text 0 0 7128 240 at 3297 155 font \"Arial\" 103 b color 0 \"Заголовок\"\n"
              "text 0 0 10 10 at 0 9 font \"My \\\"Font\\\"\" 5 bius color 255 "
              "\"a\\\\b\\\"c\\r\\nd\\te\\x01\"\n"
              "text 0 0 10 10 at 0 9 font \"Arial\" 85 i color 16777215 \"x\"\n");
}

TEST(PictureDump, EmptyPicture) { EXPECT_EQ(DumpPicture(TPicture()), "picture 0 0\n"); }
