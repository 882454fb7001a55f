/*
 * Converts 0x00BBGGRR colour numbers to and from Qt colours; a set high byte selects a fixed
 * system colour, and unknown ones give black.
 */
#include "ui/TColor.h"

QColor ToQColor(TColor c) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u & 0xFF000000u) {
        switch (u & 0xFF) {
        case 0x0F:
            return QColor(240, 240, 240); // button face
        case 0x10:
            return QColor(160, 160, 160); // button shadow
        case 0x14:
            return QColor(255, 255, 255); // button highlight
        case 0x18:
            return QColor(255, 255, 225); // hint background
        default:
            return QColor(0, 0, 0);
        }
    }
    // Red sits in the low byte: clRed 0x0000FF gives QColor(255, 0, 0).
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

TColor FromQRgb(unsigned int rgb) {
    return RGBColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
