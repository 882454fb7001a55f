// Panel pages laid over the current page, and closing them.
#include "PlayerFixture.h"

namespace {

const char* const kPages = R"(<page pagename="hlavni">
<text obsah="hlavni" name="t">
</page>
<page pagename="Info">
<text obsah="nad oknem" name="volny">
<panel pozice="100,100" velikost="300,200" name="ramec">
<text obsah="v panelu" name="uvnitr" onclick="paneloff-info">
<img src="p.bmp" name="obrazek">
</page>
<page pagename="jina">
<panel pozice="0,0" velikost="50,50" name="cizi" visible="yes">
<text obsah="cizi" name="cizitext">
<img src="p.bmp" pozice="0,60" name="ciziobr">
</page>
<page pagename="bezpanelu">
<text obsah="primo" name="primo">
</page>
)";

struct PanelFixture : PlayerFixture {
    PanelFixture() {
        Picture("p.bmp", 10, 10);
        Start(kPages);
    }
    // The object a line of any page built (panel pages are not the current page).
    TControl* ObjectOn(const char* page, const char* name) {
        const auto line = FindObject(Doc(), NameFragment("name", name), page, 0);
        return line < 0 ? nullptr : ObjectOfLine(line);
    }
    int Count() {
        int n = 0;
        auto count = [&n](const auto& array) {
            for (const auto& o : array)
                n += o != nullptr;
        };
        count(Page().Images);
        count(Page().Labels);
        count(Page().Panels);
        return n;
    }
};

} // namespace

TEST(PanelPages, OpenBuildsIntoTheLastPanelAndShowsIt) {
    PanelFixture f;
    f.Run("panelon-Info");
    EXPECT_EQ(f.Page().OpenPanels, std::vector<std::string>{"info"});
    TControl* panel = f.ObjectOn("info", "ramec");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Visible);
    EXPECT_EQ(f.ObjectOn("info", "volny")->Parent(), f.form.get());
    EXPECT_EQ(f.ObjectOn("info", "uvnitr")->Parent(), panel);
    EXPECT_EQ(f.ObjectOn("info", "obrazek")->Parent(), panel);
    // Names of a panel page are not found by the commands of the page below.
    f.Run("offobr-uvnitr");
    EXPECT_TRUE(f.ObjectOn("info", "uvnitr")->Visible);

    const int objects = f.Count();
    f.Run("panelon-info"); // already open: the name is lowered before the test
    EXPECT_EQ(f.Count(), objects);
}

TEST(PanelPages, CloseHidesAtOnceAndFreesOnTimer1) {
    PanelFixture f;
    const int before = f.Count();
    f.Run("panelon-info");
    f.RunEvent("onclick", "t"); // nothing: t has no onclick
    const auto line = FindObject(f.Doc(), "name=\"uvnitr\"", "info", 0);
    RunCommand(MainContext(), "onclick", line); // the panel's own text closes its page
    TControl* panel = f.ObjectOn("info", "ramec");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Visible);
    EXPECT_NE(f.ObjectOn("info", "uvnitr"), nullptr); // not freed under its own handler
    f.Advance(1);
    EXPECT_EQ(f.Count(), before);
    EXPECT_TRUE(f.Page().OpenPanels.empty());
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
}

TEST(PanelPages, ClosingAPageThatIsNotOpenTouchesNoOtherPage) {
    PanelFixture f;
    f.Run("panelon-info");
    f.Run("ns-jina");
    f.Advance(1);
    // The lines of info still hold the indices of their objects of page hlavni; on page jina the
    // same indices denote jina's own panel, text and picture.
    TControl* panel = f.Object("cizi");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Visible);
    const int objects = f.Count();
    for (const char* command : {"paneloff-info", "paneloff-nikde", "paneloff", "panelon-nikde",
                                "panelon", "paneloff-hlavni"}) {
        f.Run(command);
        f.Advance(1);
    }
    EXPECT_EQ(f.Count(), objects);
    EXPECT_TRUE(panel->Visible);
    EXPECT_TRUE(f.Visible("cizitext"));
    EXPECT_TRUE(f.Visible("ciziobr"));
    EXPECT_TRUE(f.Page().OpenPanels.empty());
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
}

TEST(PanelPages, APageWithoutPanelsGoesOnTheWindow) {
    PanelFixture f;
    f.Run("panelon-bezpanelu");
    TControl* text = f.ObjectOn("bezpanelu", "primo");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Parent(), f.form.get());
    EXPECT_TRUE(text->Visible);
}

TEST(PanelPages, APageSwitchClosesThem) {
    PanelFixture f;
    f.Run("panelon-info");
    f.Run("ns-hlavni");
    f.Advance(1);
    EXPECT_TRUE(f.Page().OpenPanels.empty());
    EXPECT_EQ(f.Count(), 2); // t and the moving strip
}
