// The upper course, the spring and the continents: answers painted into the background.
#include "../ExerciseFixture.h"

namespace {

// The background is grey; "obr2" is a hidden answer picture, its colour per point telling where
// a copy came from: red where x < 300, blue beyond.
struct RiverFixture : ExerciseFixture {
    RiverFixture() {
        QImage bg(1024, 768, QImage::Format_RGB32);
        bg.fill(Qt::gray);
        // The spring's stamp patch at 780,120 - 970,170 is yellow.
        for (int y = 120; y < 170; ++y)
            for (int x = 780; x < 970; ++x)
                bg.setPixelColor(x, y, Qt::yellow);
        title.WriteImage("bg.bmp", bg, "BMP");
        QImage answers(700, 300, QImage::Format_RGB32);
        for (int x = 0; x < 700; ++x)
            for (int y = 0; y < 300; ++y)
                answers.setPixelColor(x, y, x < 300 ? Qt::red : Qt::blue);
        title.WriteImage("obr2.bmp", answers, "BMP");
        Picture("card.bmp", 40, 30, Qt::darkGreen);
    }
};

const char* const kUpperCourse = R"(<page pagename="horni" src="bg.bmp">
<img src="obr2.bmp" pozice="0,0" name="obr2" visible="no">
<img src="card.bmp" pozice="0,500" name="a" onup="vyhodnothorni" presouvani="on" misto="10,20" velikost="30,10">
<img src="card.bmp" pozice="0,550" name="b" onup="vyhodnothorni" presouvani="on" spravne="b" misto="240,20" velikost="30,10" velikost1="20,5" velikost2="5,40">
<img src="card.bmp" pozice="0,600" name="c" onup="vyhodnothorni" presouvani="on" spravne="c" misto="470,20" velikost="10,10">
</page>
)";

} // namespace

TEST(RiverDrops, UpperCourseColumns) {
    struct Case {
        const char* name;
        QPoint centre;
        bool solved;
    };
    const Case cases[] = {
        {"a", {200, 200}, true},
        {"a", {165 + 230, 139 + 266}, true}, // the far corner belongs to column a
        {"a", {165 + 231, 200}, false},
        {"a", {500, 200}, false}, // column b is not a's
        {"b", {500, 200}, true},
        {"b", {200, 200}, false},
        {"c", {700, 300}, true},
        {"c", {700, 139 + 267}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.centre.x()));
        RiverFixture f;
        f.Start(kUpperCourse);
        TImage& card = *f.Image(c.name);
        f.CentreAt(card, c.centre.x(), c.centre.y());
        const int left = card.Left;
        MainContext().Room<RiverDrops>().DropUpperCourse(MainContext(), f.Line(c.name));
        EXPECT_EQ(card.Visible, !c.solved);
        EXPECT_EQ(card.Left, left); // a wrong drop stays where it fell
        EXPECT_EQ(f.Slot14(c.name), c.solved ? 1 : 0);
    }
}

TEST(RiverDrops, UpperCoursePaintsItsAnswerOnce) {
    RiverFixture f;
    f.Start(kUpperCourse);
    auto& room = MainContext().Room<RiverDrops>();
    f.CentreAt(*f.Image("a"), 200, 200);
    room.DropUpperCourse(MainContext(), f.Line("a"));
    // misto 10,20 of obr2, 30 x 10, lands at 175,159.
    EXPECT_EQ(f.Background(175, 159), QColor(Qt::red));
    EXPECT_EQ(f.Background(204, 168), QColor(Qt::red));
    EXPECT_EQ(f.Background(205, 168), QColor(Qt::gray));
    EXPECT_EQ(f.Background(175, 169), QColor(Qt::gray));

    // velikost1 replaces velikost, velikost2 is a second copy from the same corner.
    f.CentreAt(*f.Image("b"), 500, 200);
    room.DropUpperCourse(MainContext(), f.Line("b"));
    const int x = 240 + 165, y = 20 + 139;
    EXPECT_EQ(f.Background(x + 19, y + 4), QColor(Qt::red)); // obr2's x 259 is red
    EXPECT_EQ(f.Background(x + 20, y + 4), QColor(Qt::gray));
    EXPECT_EQ(f.Background(x + 4, y + 39), QColor(Qt::red));
    EXPECT_EQ(f.Background(x + 4, y + 40), QColor(Qt::gray));

    // Solved stays solved: shown again and dropped again, nothing happens.
    TImage& a = *f.Image("a");
    a.Visible = true;
    room.DropUpperCourse(MainContext(), f.Line("a"));
    EXPECT_TRUE(a.Visible);
}

namespace {

// Spring: targets are areas of 100 x 40; picture 1 belongs to 400,300, picture 2 to 600,300.
// The question text's pozice/prepis give the answer rectangle 50,280 - 150,300 in obr2.
const char* const kSpring = R"(<page pagename="pramen" src="bg.bmp">
<img src="obr2.bmp" pozice="0,0" name="obr2" visible="no">
<img src="card.bmp" pozice="10,600" name1="1" name2="pramen" spravne="400,300" velikost="100,40" presouvani="on" name="p1">
<img src="card.bmp" pozice="60,600" name1="2" name2="pramen" spravne="600,300" velikost="100,40" presouvani="on" name="p2">
<img src="wide.bmp" pozice="110,600" name1="3" name2="pramen" spravne="600,400" velikost="100,40" presouvani="on" name="p3">
<text pozice="50,300" prepis="100,20" obsah="Kde je pramen?" onclick="vyhodnotpram-1" name="otazka">
</page>
)";

} // namespace

TEST(RiverDrops, SpringSendsWrongPicturesHomeAndPaintsTheRightOne) {
    RiverFixture f;
    f.Picture("wide.bmp", 120, 30);
    f.Start(kSpring);
    TImage& p1 = *f.Image("p1");
    TImage& p2 = *f.Image("p2");
    TImage& p3 = *f.Image("p3");
    // Both wrong pictures lie in target 1's area, probed with its size: the wide one's left part.
    p2.Left = 400;
    p2.Top = 300;
    p3.Left = 440;
    p3.Top = 290;
    f.RunEvent("onclick", "otazka");
    EXPECT_EQ(p2.Left, 60);
    EXPECT_EQ(p2.Top, 600);
    EXPECT_EQ(p3.Left, 110);
    EXPECT_TRUE(p1.Visible);
    EXPECT_EQ(f.Slot14("p1"), 0);
    EXPECT_EQ(f.Background(400, 300), QColor(Qt::gray));

    p1.Left = 410;
    p1.Top = 305;
    f.RunEvent("onclick", "otazka");
    EXPECT_FALSE(p1.Visible);
    EXPECT_EQ(f.Slot14("p1"), 1);
    EXPECT_FALSE(f.Object("otazka")->Visible);
    // The yellow patch covers the target from 396,295, 190 x 50.
    EXPECT_EQ(f.Background(396, 295), QColor(Qt::yellow));
    EXPECT_EQ(f.Background(585, 344), QColor(Qt::yellow));
    EXPECT_EQ(f.Background(586, 344), QColor(Qt::gray));
    // The answer rectangle 50,280 - 150,300 from obr2.
    EXPECT_EQ(f.Background(50, 280), QColor(Qt::red));
    EXPECT_EQ(f.Background(149, 299), QColor(Qt::red));
    EXPECT_EQ(f.Background(150, 299), QColor(Qt::gray));
    EXPECT_EQ(f.Background(50, 300), QColor(Qt::gray));

    // Solved: a later evaluation sends nothing home.
    p2.Left = 400;
    p2.Top = 300;
    f.Run("vyhodnotpram-1");
    EXPECT_EQ(p2.Left, 400);
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
    f.Run("vyhodnotpram-jedna");
    EXPECT_NE(f.Messages().find("jedna"), std::string::npos);
}

namespace {

// Continents: "resenigif" is the colour map (left half red, right half blue); "nazvy" holds the
// names (green). Label n has its name rectangle at 100n,700 (40 x 20).
std::string PangeaPage(const std::string& command, const std::string& spravne) {
    std::string page = "<page pagename=\"pangea\" src=\"bg.bmp\">\n"
                       "<img src=\"map.bmp\" pozice=\"0,0\" name=\"resenigif\" visible=\"no\">\n"
                       "<img src=\"names.bmp\" pozice=\"0,0\" name=\"nazvy\" visible=\"no\">\n";
    for (int n = 1; n <= 8; ++n) {
        page += "<img src=\"card.bmp\" pozice=\"" + std::to_string(60 * n) + ",500\" name=\"stit" +
                std::to_string(n) + "\" presouvani=\"on\" onup=\"" + command + "-" +
                std::to_string(n) + "\" spravne=\"" + spravne + "\" spravne2=\"" +
                std::to_string(100 * n) + ",700,40,20\">\n";
    }
    page += "<img src=\"card.bmp\" pozice=\"0,0\" name=\"dotek1\" visible=\"no\">\n"
            "<img src=\"card.bmp\" pozice=\"0,0\" name=\"dotek3\" visible=\"no\">\n"
            "</page>\n";
    return page;
}

struct PangeaFixture : RiverFixture {
    PangeaFixture(const std::string& command, const std::string& spravne) {
        QImage map(1024, 768, QImage::Format_RGB32);
        for (int x = 0; x < 1024; ++x)
            for (int y = 0; y < 768; ++y)
                map.setPixelColor(x, y, x < 512 ? Qt::red : Qt::blue);
        title.WriteImage("map.bmp", map, "BMP");
        Picture("names.bmp", 1024, 768, Qt::green);
        Start(PangeaPage(command, spravne));
    }
};

} // namespace

TEST(RiverDrops, ContinentLabelsOnTheColourMap) {
    PangeaFixture f("vyhodnotpangea", "600,100"); // a point of the blue continent
    TImage& s1 = *f.Image("stit1");
    // The probe is the middle of the right edge: on the border it is blue, one left of it red.
    s1.Left = 512 - s1.Width;
    s1.Top = 100;
    f.Run("vyhodnotpangea-1");
    EXPECT_FALSE(s1.Visible);
    EXPECT_EQ(f.Background(100, 700), QColor(Qt::green));
    EXPECT_EQ(f.Background(139, 719), QColor(Qt::green));
    EXPECT_EQ(f.Background(140, 719), QColor(Qt::gray));

    TImage& s2 = *f.Image("stit2");
    s2.Left = 511 - s2.Width;
    f.Run("vyhodnotpangea-2");
    EXPECT_TRUE(s2.Visible);
    EXPECT_EQ(f.Background(200, 700), QColor(Qt::gray));

    f.Run("vyhodnotpangea-0");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(f.Image("stit" + std::to_string(n))->Visible) << n;
        EXPECT_EQ(f.Background(100 * n, 700), QColor(Qt::green)) << n;
    }
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
}

TEST(RiverDrops, ContinentLabelsOnRectangles) {
    PangeaFixture f("vyhodnotpangea2", "300,300,100,50");
    TImage& s1 = *f.Image("stit1");
    f.CentreAt(s1, 401, 350);
    f.Run("vyhodnotpangea2-1");
    EXPECT_TRUE(s1.Visible);
    EXPECT_FALSE(f.Visible("dotek1"));

    f.CentreAt(s1, 400, 350);
    f.Run("vyhodnotpangea2-1");
    EXPECT_FALSE(s1.Visible);
    EXPECT_TRUE(f.Visible("dotek1"));
    EXPECT_TRUE(f.Visible("dotek3"));
    EXPECT_EQ(f.Background(100, 700), QColor(Qt::green));

    // The solution handles labels 1 and 2 only.
    f.Run("vyhodnotpangea2-0");
    EXPECT_FALSE(f.Visible("stit2"));
    EXPECT_EQ(f.Background(200, 700), QColor(Qt::green));
    EXPECT_TRUE(f.Visible("stit3"));
    EXPECT_EQ(f.Background(300, 700), QColor(Qt::gray));
}

TEST(RiverDrops, MissingAnswerPicturesAndLabelsDoNothing) {
    RiverFixture f;
    f.Start("<page pagename=\"x\" src=\"bg.bmp\">\n"
            "<img src=\"card.bmp\" pozice=\"0,0\" name=\"h\" onup=\"vyhodnothorni\" "
            "misto=\"0,0\" velikost=\"10,10\">\n"
            "</page>\n");
    f.CentreAt(*f.Image("h"), 200, 200);
    MainContext().Room<RiverDrops>().DropUpperCourse(MainContext(), f.Line("h"));
    EXPECT_FALSE(f.Image("h")->Visible);
    EXPECT_EQ(f.Background(165, 139), QColor(Qt::gray));
    for (const char* command :
         {"vyhodnotpangea-1", "vyhodnotpangea-0", "vyhodnotpangea2-3", "vyhodnotpangea2-0",
          "vyhodnotpram-4", "vyhodnotpangea", "vyhodnotpram"})
        f.Run(command);
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
}
