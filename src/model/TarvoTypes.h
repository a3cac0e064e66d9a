#pragma once

#include <QString>
#include <cstdint>

// A colour as 0x00BBGGRR, red in the low byte. Negative values name system colours.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clOrange = 0x00AAFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;

// Enumerations keep any byte a file holds; code that switches on them has a default.
enum class TTxtAlign : uint8_t {
    alTopLeft,
    alTopCenter,
    alTopRight,
    alMiddleLeft,
    alMiddleCenter,
    alMiddleRight,
    alBotLeft,
    alBotCenter,
    alBotRight
};
enum class TTitleMode : uint8_t { tmHide, tmLeft, tmRight, tmTitleBoth };
enum class TBarKind : uint8_t { bkLeft, bkRight };
enum class TAxisKind : uint8_t { akVert, akHorz };
enum class TGradOrientation : uint8_t { goVert, goHorz };

// Integer drawing points, origin top left, y downward; Right and Bottom are exclusive edges.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A set of font styles: bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out.
using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

// A font description owned by an element. Size is in typographic points; the renderer
// sets it to a computed point size on its own copy before drawing.
struct TTarvoFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    TColor Color = clBlack;
    TFontStyles Style = 0;
    uint8_t Charset = 1; // the default character set
    uint8_t Pitch = 0;   // default pitch
    bool operator==(const TTarvoFont&) const = default;
};
