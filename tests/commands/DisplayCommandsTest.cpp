// Showing, hiding and raising named objects; the interpreter's word tests seen through them.
#include "PlayerFixture.h"

#include <map>

namespace {

const char* const kPage = R"(<page pagename="p">
<img src="p.bmp" pozice="0,0" name="a" visible="no">
<img src="p.bmp" pozice="20,0" name="offobr" visible="no">
<img src="p.bmp" pozice="40,0" name="b" visible="no">
<img src="p.bmp" pozice="60,0" name="stit1">
<img src="p.bmp" pozice="80,0" name="" visible="no">
<text pozice="100,0" obsah="x" name="t" visible="no">
<textjst pozice="120,0" velikost="50,20" obsah="x" name="j" visible="no">
<img src="p.bmp" pozice="0,40" name="box">
<text pozice="20,40" obsah="x" name="box">
<panel pozice="200,0" velikost="50,50" name="box" visible="yes">
<img src="p.bmp" pozice="0,80" name="klik" onclick="onobr-b">
<img src="p.bmp" pozice="0,120" name="prazdny" onclick="">
</page>
)";

struct DisplayFixture : PlayerFixture {
    DisplayFixture() {
        Picture("p.bmp", 10, 10);
        Start(kPage);
    }
    // Every object named so, in page order.
    std::vector<TControl*> AllNamed(const std::string& name) {
        std::vector<TControl*> found;
        const std::string f = NameFragment("name", name);
        for (auto m = FindObject(Doc(), f, "", Doc().CurrentPage); m >= 0;
             m = FindNextObject(Doc(), f, "", Doc().CurrentPage, m + 1))
            found.push_back(ObjectOfLine(m));
        return found;
    }
};

int Z(TControl* c) {
    return c->Parent()->ZIndexOf(c);
}

} // namespace

TEST(DisplayCommands, VisibilityOfNamedObjects) {
    struct Case {
        const char* command;
        std::map<std::string, bool> visible; // the objects checked after the command
    };
    const Case cases[] = {
        {"onobr-a", {{"a", true}, {"b", false}}},
        {"onobr-a-offobr-b", {{"a", true}, {"offobr", true}, {"b", true}}},
        {"ONOBR-a", {{"a", false}}},
        {"Onobr-a", {{"a", false}}},
        {"onobr-A", {{"a", true}}}, // names ignore case
        {"onoffobr-a", {{"a", true}}},
        {"onoffobr-a-a", {{"a", false}}},
        {"onobr-t-j", {{"t", true}, {"j", true}}},
        {"offobr-stit", {{"stit1", true}}}, // the closing quote makes the name exact
        {"offobr-stit1", {{"stit1", false}}},
        {"onobr-a-", {{"a", true}, {"", true}}}, // the empty name is a name too
        {"onobr", {{"a", false}, {"", false}}},
        {"onobr-nikdo-a", {{"a", true}}},
        {"onobrtop-a", {{"a", true}}},
        {"onoffobrtop-a", {{"a", true}}},
        {"ukaz-a", {{"a", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        DisplayFixture f;
        f.Run(c.command);
        for (const auto& [name, visible] : c.visible)
            EXPECT_EQ(f.Visible(name), visible) << name;
    }
}

TEST(DisplayCommands, AllMatchesOfANameButNotItsPanel) {
    DisplayFixture f;
    const auto boxes = f.AllNamed("box");
    ASSERT_EQ(boxes.size(), 3u);
    f.Run("offobr-box");
    EXPECT_FALSE(boxes[0]->Visible); // picture
    EXPECT_FALSE(boxes[1]->Visible); // text
    EXPECT_TRUE(boxes[2]->Visible);  // the panel is no visibility target
}

TEST(DisplayCommands, RaisingFollowsTheOrderOfTheNames) {
    DisplayFixture f;
    TControl* a = f.Object("a");
    TControl* b = f.Object("b");
    ASSERT_LT(Z(a), Z(b)); // built in line order
    f.Run("onobrtop-b-a");
    EXPECT_GT(Z(a), Z(b));
    f.Run("onobrtop-a-b");
    EXPECT_GT(Z(b), Z(a));
    f.Run("onoffobrtop-b-a"); // both hidden again, a on top
    EXPECT_FALSE(a->Visible);
    EXPECT_FALSE(b->Visible);
    EXPECT_GT(Z(a), Z(b));
}

TEST(DisplayCommands, UkazShowsTheEvaluateLabelInFront) {
    DisplayFixture f;
    ASSERT_FALSE(f.form->Label1->Visible);
    f.Run("ukaz");
    EXPECT_TRUE(f.form->Label1->Visible);
    // Above every graphic control of the window; only windowed ones stack higher.
    const auto order = f.form->StackingOrder();
    const int z = f.form->ZIndexOf(f.form->Label1.get());
    for (std::size_t i = z + 1; i < order.size(); ++i)
        EXPECT_TRUE(order[i]->IsWindowed()) << order[i]->Name;
}

TEST(DisplayCommands, EventAttributesAndMissingCommands) {
    DisplayFixture f;
    f.RunEvent("onclick", "klik");
    EXPECT_TRUE(f.Visible("b"));
    // An empty or missing attribute, a line outside the document and no object do nothing.
    f.RunEvent("onclick", "prazdny");
    f.RunEvent("ondown", "klik");
    RunCommand(MainContext(), "onclick", 100000);
    RunCommand(MainContext(), "onclick", -1);
    EXPECT_FALSE(f.Visible("a"));
    EXPECT_TRUE(f.host.Messages.empty());
}
