#pragma once
// The player in this process on a small exercise page, with helpers to put pictures where a drag
// would leave them and to read their pixels and LineState slots.
#include "../commands/PlayerFixture.h"
#include "exercises/floodplain/Floodplain.h"
#include "exercises/grid/RelationGrid.h"
#include "exercises/river/RiverDrops.h"

struct ExerciseFixture : PlayerFixture {
    TImage* Image(const std::string& name) { return dynamic_cast<TImage*>(Object(name)); }
    TImage* ImageBySecondName(const std::string& name1) {
        return dynamic_cast<TImage*>(
            ObjectOfLine(FindObject(Doc(), NameFragment("name1", name1), "", Doc().CurrentPage)));
    }
    std::int32_t Slot14(std::int32_t line) { return Doc().LineStates[line].Get(LineState::State); }
    std::int32_t Slot14(const std::string& name) { return Slot14(Line(name)); }
    // Puts the picture so that its centre is at x, y, as a drop there would.
    static void CentreAt(TControl& c, int x, int y) {
        c.Left = x - c.Width / 2;
        c.Top = y - c.Height / 2;
    }
    QColor Background(int x, int y) { return form->Image1->Picture.Image().pixelColor(x, y); }
    static QColor PixelOf(const TImage& image, int x, int y) {
        return image.Picture.Rendered(0).pixelColor(x, y);
    }
    // The messages shown so far, joined.
    std::string Messages() {
        std::string all;
        for (const auto& m : host.Messages)
            all += m + "\n";
        return all;
    }
};

inline const QColor kMarkGreen(0, 255, 30);
