#pragma once
// A small title with the tree quiz: trees "Strom č. 1".. with codes k1.., each photograph in its
// own width so that tree and variant can be told from the picture's size.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <string>

constexpr int kTreeVariants = 4;

inline int PhotoWidth(int tree, int variant) {
    return 100 + 12 * tree + variant;
}

// Definition lines of the quiz page (line 0 is <page).
constexpr int kFirstAnswerLine = 4;
constexpr int kStatisticsLine = 7;

inline std::string TreeListText(int count) {
    std::string list;
    for (int t = 1; t <= count; ++t)
        list += "Strom č. " + std::to_string(t) + ":k" + std::to_string(t) + "\r\n";
    return list;
}

// The quiz page "stromy" and an empty page "jinde".
constexpr const char* kTreeQuizPage = R"(<page pagename="stromy">
<img src="media/prazdny.bmp" pozice="20,150" name="strom1">
<img src="media/prazdny.bmp" pozice="288,160" name="strom2">
<img src="media/prazdny.bmp" pozice="554,170" name="strom3">
<text pozice="100,650" obsah="-" size="-18" name="odpoved1">
<text pozice="300,650" obsah="-" size="-18" name="odpoved2">
<text pozice="500,650" obsah="-" size="-18" name="odpoved3">
<text pozice="850,300" obsah="-" size="-14" name="statistika">
<text pozice="850,500" obsah="Vyhodnotit" size="-18" name="vyhodnotit" onclick="vyhodnotkvizstromu">
<kvizstromy src="dreviny/seznam.txt">
</page>
<page pagename="jinde">
</page>
)";

// Writes a list of `count` trees and their photographs.
inline void WriteTreeFiles(TitleFixture& title, int count) {
    for (int t = 1; t <= count; ++t) {
        for (int v = 1; v <= kTreeVariants; ++v) {
            title.WriteImage("dreviny/mk/k" + std::to_string(t) + std::to_string(v) + ".jpg",
                             Solid(PhotoWidth(t, v), 150, QColor(20 * t, 120, 40)), "JPG");
        }
    }
    title.Write("dreviny/seznam.txt", TreeListText(count));
    title.WriteImage("media/prazdny.bmp", Solid(10, 10, Qt::white), "BMP");
}
