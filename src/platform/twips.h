#pragma once
// Window positions and sizes that the program states in twips (1/1440 inch)
// become Qt's device-independent pixels here, and only here: 96 pixels an
// inch, so 15 twips a pixel.
#include <cmath>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform
