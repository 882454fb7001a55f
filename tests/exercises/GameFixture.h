#pragma once
// The player in this process on a small title with a photo game: a photograph list, the
// photographs and the small pictures the game pages name.
#include "commands/PageObjects.h"
#include "commands/PlayerFixture.h"
#include "exercises/puzzle/PhotoGame.h"
#include "exercises/puzzle/Puzzle.h"
#include "exercises/uncovering/Uncovering.h"
#include "support/FixtureFiles.h"
#include "ui/Random.h"

struct GameFixture : PlayerFixture {
    GameFixture() {
        SetRandomSeed(7);
        Picture("obr/maly.bmp", 20, 20, Qt::yellow);
    }
    // The photographs as BMP files under folder, and the list naming them.
    void Photos(const std::string& folder, const std::vector<std::string>& names, int w, int h) {
        std::string list;
        for (const std::string& name : names) {
            list += name + "\r\n";
            if (name != "ne") title.WriteImage(folder + name, Pattern(w, h), "BMP");
        }
        title.Write("hry/seznam.txt", list);
    }
    Puzzle& Game() { return MainContext().Room<Puzzle>(); }
    Uncovering& Uncover() { return MainContext().Room<Uncovering>(); }
    TImage* Image(const std::string& name) { return dynamic_cast<TImage*>(Object(name)); }
    // The picture built by the first line containing the text.
    TImage* PictureWith(std::string_view text) {
        const std::int32_t line = FindObject(Doc(), text, "", Doc().CurrentPage);
        return PictureOfLine(MainContext(), line);
    }
    const LineState& StateWith(std::string_view text) {
        return Doc().LineStates[FindObject(Doc(), text, "", Doc().CurrentPage)];
    }
    std::string Caption(const std::string& name) {
        auto* label = dynamic_cast<TLabel*>(Object(name));
        return label ? Cp1250ToUtf8(label->Caption()) : "(none)";
    }
    std::vector<std::string> Messages() { return host.Messages; }
};
