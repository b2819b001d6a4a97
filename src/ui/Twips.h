#pragma once
// Window and control sizes are designed in twips; the layout assumes 15 twips to a pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
