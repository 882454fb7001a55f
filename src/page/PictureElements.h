#pragma once
// The picture helpers that the picture elements of the page and of the exercises share.
#include "page/PageContext.h"

#include <QPoint>
#include <optional>

class TImage;
class Tbuffik;
struct NumberList;

// The element's picture is a PNG: its png flag is given or its file name holds ".png".
bool IsPng(const BuildLine& line);
// The element's picture from the loader's PNG: the whole of it, or the rectangle at the shift
// (posun x, y: the picture's point that lands at the element's corner).
void AssignPng(TImage& image, const Tbuffik& loader, const std::optional<QPoint>& shift);
// Makes a bitmap picture transparent with the colour of its top-left pixel. PNG and GIF
// pictures carry their own alpha and are left as they are.
void MakeTransparent(TImage& image);
// A new picture on the page for the line: recorded in the line's state as its object (a picture)
// and tagged with the line.
TImage& NewPictureOfLine(BuildLine& line);
// The point of a posun list.
QPoint ShiftOf(const NumberList& s);
