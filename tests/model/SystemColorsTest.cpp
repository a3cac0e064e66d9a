#include "model/SystemColors.h"

#include <gtest/gtest.h>

TEST(SystemColors, AHighBitNamesTheClassicSystemColourOfItsIndex) {
    const struct {
        uint32_t Color;
        TColor Rgb;
    } cases[] = {
        {0x80000005, 0xFFFFFF},                           // window
        {0x8000000F, 0xF0F0F0},                           // button face
        {0x80000008, 0x000000},                           // window text
        {0x8000000D, 0xFF9933},                           // highlight
        {0x80000018, 0xE1FFFF},                           // tooltip background
        {0x8000001E, 0xF0F0F0},                           // menu bar, the last of the table
        {0x8000001F, 0x000000},                           // beyond the table
        {0x800000FF, 0x000000},   {0x00123456, 0x123456}, // an ordinary colour stands for itself
        {0x01FFFFFF, 0x01FFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToRGB(TColor(c.Color)), c.Rgb) << std::hex << c.Color;
}
