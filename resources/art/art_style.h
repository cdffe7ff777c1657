// The palette of the program's pictures: calm blue-greys, one teal accent
// and a warm gold, on near-white paper.
#pragma once

#include "resources/art/art_draw.h"

inline constexpr ArtRgb kArtWhite{255, 255, 255};
inline constexpr ArtRgb kArtPaper{246, 248, 250};     // the screen area
inline constexpr ArtRgb kArtStrip{255, 255, 255};     // the top strip
inline constexpr ArtRgb kArtSide{231, 237, 242};      // the left column
inline constexpr ArtRgb kArtDialog{240, 244, 247};    // small windows
inline constexpr ArtRgb kArtLine{203, 213, 222};
inline constexpr ArtRgb kArtHair{230, 235, 240};
inline constexpr ArtRgb kArtInk{34, 43, 54};
inline constexpr ArtRgb kArtInkSoft{84, 96, 110};
inline constexpr ArtRgb kArtMuted{150, 160, 170};
inline constexpr ArtRgb kArtAccent{38, 128, 140};
inline constexpr ArtRgb kArtAccentDark{26, 94, 105};
inline constexpr ArtRgb kArtAccentSoft{212, 235, 238};
inline constexpr ArtRgb kArtNavy{38, 55, 80};
inline constexpr ArtRgb kArtNavyInk{214, 222, 232};
inline constexpr ArtRgb kArtGold{232, 180, 64};
inline constexpr ArtRgb kArtRose{205, 88, 84};
inline constexpr ArtRgb kArtBigRed{166, 0, 0};
// The tiles of the five menu items.
inline constexpr ArtRgb kArtTeal{42, 138, 148};
inline constexpr ArtRgb kArtBlue{66, 110, 170};
inline constexpr ArtRgb kArtGreen{82, 150, 98};
inline constexpr ArtRgb kArtAmber{214, 146, 58};
inline constexpr ArtRgb kArtPlum{140, 96, 150};
inline constexpr ArtRgb kArtSlate{96, 116, 138};
