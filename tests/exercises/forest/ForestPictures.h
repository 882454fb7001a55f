#pragma once
// Forest pages for the storey tests: a 200 x 200 forest at 100,100 whose keys have two storeys.
// The one-view key (and the view-1 key) is split across: rows above 100 are the upper storey,
// the rest the lower. The view-2 key is split down: columns left of 100 are one storey, the rest
// the other. Specimens are 40 x 30 blue bitmaps, so their pictures are 58 x 30.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <string>

inline constexpr int kForestLeft = 100;
inline constexpr int kForestTop = 100;
inline constexpr int kSpecimenW = 58;
inline constexpr int kSpecimenH = 30;
inline const QColor kUpper(10, 200, 10);
inline const QColor kLower(200, 10, 10);
inline const QColor kSpecimenBlue(0, 0, 255);
inline const QColor kIconYellow(255, 255, 0);

inline void WriteForestPictures(TitleFixture& title) {
    QImage across = Solid(200, 200, kUpper);
    QImage down = Solid(200, 200, kUpper);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (y >= 100) across.setPixelColor(x, y, kLower);
            if (x >= 100) down.setPixelColor(x, y, kLower);
        }
    }
    title.WriteImage("les/klic.bmp", across, "BMP");
    title.WriteImage("les/klic2.bmp", down, "BMP");
    title.WriteImage("les/les.bmp", Solid(200, 200, QColor(30, 90, 30)), "BMP");
    title.WriteImage("les/z.bmp", Solid(40, 30, kSpecimenBlue), "BMP");
    title.Write("bitm/ikonkaurc.gif", MakeGif({Solid(12, 12, kIconYellow)}, 100), true);
}

// One view: specimen "a" belongs to the lower storey, "b" to the upper one.
inline const char* kOneViewForest =
    "<page pagename=\"les\">\n"
    "<patropicture src=\"les/les.bmp\" pozice=\"100,100\" name=\"les\">\n"
    "<lesnipatra src=\"les/klic.bmp\" pozice=\"100,100\">\n"
    "<zastupcepatra src=\"les/z.bmp\" pozice=\"500,0\" druh=\"1\" vrstva=\"1\" name=\"a\" "
    "name1=\"z1\" spravne=\"20,150\" presouvani=\"on\" ondown=\"onobr-les\">\n"
    "<zastupcepatra src=\"les/z.bmp\" pozice=\"500,100\" druh=\"1\" vrstva=\"1\" name=\"b\" "
    "name1=\"z2\" spravne=\"20,50\" presouvani=\"on\">\n"
    "<text pozice=\"10,700\" obsah=\"Vyhodnotit\" name=\"hodnot\" onclick=\"vyhodnotles\">\n"
    "<text pozice=\"200,700\" obsah=\"Řešení\" name=\"res\" onclick=\"spravneles\">\n"
    "</page>\n";

// Two views: specimen "a" belongs to view 1, "b" to view 2; both references are (20,150).
inline std::string TwoViewForest(bool withLabels = true) {
    return std::string(
               "<page pagename=\"les2\">\n"
               "<img src=\"les/les.bmp\" pozice=\"100,100\" name=\"v1\" name1=\"vrstva1\">\n"
               "<img src=\"les/les.bmp\" pozice=\"100,100\" name=\"v2\" name1=\"vrstva2\" "
               "visible=\"no\">\n") +
           (withLabels ? "<text pozice=\"100,80\" obsah=\"1\" name=\"l1\" name1=\"lupa1\">\n"
                         "<text pozice=\"140,80\" obsah=\"2\" name=\"l2\" name1=\"lupa2\">\n"
                       : "") +
           "<img src=\"les/klic.bmp\" pozice=\"100,100\" name1=\"spravnevrstva1\" visible=\"no\">\n"
           "<img src=\"les/klic2.bmp\" pozice=\"100,100\" name1=\"spravnevrstva2\" "
           "visible=\"no\">\n"
           "<patropicture src=\"les/les.bmp\" pozice=\"100,100\" visible=\"no\">\n"
           "<lesnipatra src=\"les/klic.bmp\" pozice=\"100,100\">\n"
           "<img src=\"les/z.bmp\" pozice=\"700,100\" name=\"ta\" name1=\"1\" "
           "ondown=\"zapnipresun\">\n"
           "<img src=\"les/z.bmp\" pozice=\"700,200\" name=\"tb\" name1=\"2\" "
           "ondown=\"zapnipresunluz\">\n"
           "<zastupcepatra src=\"les/z.bmp\" pozice=\"500,0\" druh=\"1\" vrstva=\"1\" name=\"a\" "
           "name1=\"z1\" spravne=\"20,150\" presouvani=\"on\" visible=\"no\">\n"
           "<zastupcepatra src=\"les/z.bmp\" pozice=\"500,100\" druh=\"2\" vrstva=\"2\" name=\"b\" "
           "name1=\"z2\" spravne=\"20,150\" presouvani=\"on\" visible=\"no\">\n"
           "<text pozice=\"10,700\" obsah=\"Vyhodnotit\" name=\"hodnot\" "
           "onclick=\"vyhodnotles2\">\n"
           "<text pozice=\"200,700\" obsah=\"Řešení\" name=\"res\" onclick=\"spravneles2\">\n"
           "<text pozice=\"400,700\" obsah=\"Pohled 1\" name=\"p1\" onclick=\"vrstva-1\">\n"
           "<text pozice=\"500,700\" obsah=\"Pohled 2\" name=\"p2\" onclick=\"vrstva-2\">\n"
           "</page>\n";
}
