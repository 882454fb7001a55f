#pragma once
// Colours are classic 0x00BBGGRR numbers; the high byte marks a system colour.
#include <QColor>
#include <cstdint>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);

// Builds a colour from its red, green and blue parts.
constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Resolves system colours to the values of a plain classic desktop.
QColor ToQColor(TColor c);
// The inverse for opaque colours: 0x00BBGGRR of a QColor or a QRgb.
TColor FromQRgb(unsigned int rgb);
