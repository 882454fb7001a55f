#pragma once
// The forest pages of ForestPictures.h started in the test process.
#include "ForestPictures.h"
#include "commands/PlayerFixture.h"
#include "exercises/forest/ForestStoreys.h"

struct ForestFixture : PlayerFixture {
    explicit ForestFixture(const std::string& definition) {
        WriteForestPictures(title);
        Start(definition);
    }
    TImage& Specimen(const std::string& name) { return *static_cast<TImage*>(Object(name)); }
    // Puts a specimen so that a point of it lies at (x, y) of the key.
    void PlaceBottomLeftAt(const std::string& name, int x, int y) {
        Specimen(name).Left = kForestLeft + x;
        Specimen(name).Top = kForestTop + y - kSpecimenH;
    }
    void PlaceTwoViewProbeAt(const std::string& name, int x, int y) {
        Specimen(name).Left = kForestLeft + x;
        Specimen(name).Top = kForestTop + y - 12;
    }
    LineState& State(const std::string& name) { return Doc().LineStates[Line(name)]; }
    QColor PixelOf(const std::string& name, int x, int y) {
        return Specimen(name).Picture.Image().pixelColor(x, y);
    }
    ForestStoreys& Room() { return MainContext().Room<ForestStoreys>(); }
    bool Verdict(const std::string& name) { return Room().Verdicts.at(Line(name)); }
};
