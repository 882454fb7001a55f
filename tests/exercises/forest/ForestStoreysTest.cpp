// The forest storey evaluations and solutions on small forests, run in the test process: the
// verdicts by the colour key, the marks' pixels, the locking handlers and the move table.
#include "ForestFixture.h"
#include "exercises/animation/ReturnAnimation.h"

namespace {

bool IsRed(QColor c) {
    return c == QColor(255, 0, 0);
}
bool IsGreen(QColor c) {
    return c == QColor(0, 255, 30);
}

} // namespace

TEST(ForestOneView, VerdictsFollowTheKeyUnderTheBottomLeftCorner) {
    struct Case {
        const char* what;
        int x, y; // where the bottom-left corner goes, in key coordinates
        bool right;
    } cases[] = {
        {"in its storey", 20, 150, true},
        {"corner in its storey, body in the other", 20, 100, true},
        {"in the other storey", 20, 99, false},
        {"right of the key", 200, 150, false},
        {"left of the key", -1, 150, false},
        {"below the key", 20, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForestFixture f(kOneViewForest);
        f.PlaceBottomLeftAt("a", c.x, c.y);
        f.PlaceBottomLeftAt("b", 20, 150); // "b" belongs to the upper storey
        f.Run("vyhodnotles");
        EXPECT_EQ(f.Verdict("a"), c.right);
        EXPECT_FALSE(f.Verdict("b"));
        TImage& a = f.Specimen("a");
        // Right: locked, a press runs its own commands; the release stays.
        EXPECT_EQ(a.OnMouseDown.Name(), c.right ? "vyhodnotOnDown" : "presunMouseDown");
        EXPECT_EQ(a.OnMouseMove.Name(), c.right ? "" : "presunMouseMove");
        EXPECT_EQ(a.OnMouseUp.Name(), "presunMouseUp");
        // The cross runs through the middle; the tick's second stroke through (14,16).
        EXPECT_EQ(IsRed(f.PixelOf("a", 29, 15)), !c.right);
        EXPECT_EQ(IsRed(f.PixelOf("a", 1, 1)), !c.right);
        EXPECT_EQ(IsGreen(f.PixelOf("a", 14, 16)), c.right);
        EXPECT_EQ(IsGreen(f.PixelOf("a", 29, 15)), false);
    }
}

TEST(ForestOneView, ReferenceOutsideTheKeyMatchesNothing) {
    std::string page = kOneViewForest;
    page.replace(page.find("20,150"), 6, "500,500");
    ForestFixture f(page);
    f.PlaceBottomLeftAt("a", 450, 450); // the probe outside the key too
    f.Run("vyhodnotles");
    EXPECT_FALSE(f.Verdict("a"));
}

TEST(ForestOneView, EvaluatingAgainRedrawsSoOnlyTheNewMarkShows) {
    ForestFixture f(kOneViewForest);
    f.PlaceBottomLeftAt("a", 20, 50);
    f.Run("vyhodnotles");
    ASSERT_TRUE(IsRed(f.PixelOf("a", 29, 15)));
    ASSERT_TRUE(IsRed(f.PixelOf("a", 56, 2))); // the cross reaches into the right margin
    f.PlaceBottomLeftAt("a", 20, 150);
    f.Run("vyhodnotles");
    EXPECT_EQ(f.PixelOf("a", 29, 15), kSpecimenBlue);
    EXPECT_EQ(f.PixelOf("a", 56, 2), QColor(Qt::white));
    EXPECT_TRUE(IsGreen(f.PixelOf("a", 14, 16)));
}

TEST(ForestOneView, SolutionMovesOnlyTheMisplacedAndLocksThem) {
    ForestFixture f(kOneViewForest);
    f.PlaceBottomLeftAt("a", 20, 50); // wrong
    f.PlaceBottomLeftAt("b", 30, 40); // right
    f.Run("vyhodnotles");
    f.Specimen("a").Enabled = false;
    f.Run("spravneles");
    const auto& table = MainContext().Room<ReturnAnimation>().MoveTable;
    ASSERT_EQ(table.size(), 1u);
    const MoveEntry& m = table[0];
    // The bottom-left corner goes to the reference point (20,150) of the key.
    EXPECT_EQ(m.StartLeft, 120);
    EXPECT_EQ(m.StartTop, 120);
    EXPECT_EQ(m.Dx, 0);
    EXPECT_EQ(m.Dy, 100);
    EXPECT_EQ(f.Page().Image(m.ImageIndex), &f.Specimen("a"));
    TImage& a = f.Specimen("a");
    EXPECT_TRUE(a.Enabled);
    EXPECT_EQ(a.OnMouseDown.Name(), "");
    EXPECT_EQ(a.OnMouseMove.Name(), "");
    EXPECT_EQ(a.OnMouseUp.Name(), "presunMouseUp");
    EXPECT_EQ(f.PixelOf("a", 29, 15), kSpecimenBlue); // redrawn, cross gone
    TForm& form = f.Page().Owner();
    EXPECT_GT(form.ZIndexOf(&a), form.ZIndexOf(f.Object("res"))); // brought to the front
    // The right one keeps its tick and its lock.
    EXPECT_TRUE(IsGreen(f.PixelOf("b", 14, 16)));
    EXPECT_EQ(f.Specimen("b").OnMouseDown.Name(), "vyhodnotOnDown");
}

TEST(ForestOneView, SolutionWithEverySpecimenRightStartsNoAnimation) {
    ForestFixture f(kOneViewForest);
    MainContext().Room<ReturnAnimation>().MoveTable = {MoveEntry{1, 1, 0, 0, 0}};
    f.PlaceBottomLeftAt("a", 20, 150);
    f.PlaceBottomLeftAt("b", 20, 50);
    f.Run("spravneles");
    EXPECT_TRUE(MainContext().Room<ReturnAnimation>().MoveTable.empty());
    EXPECT_FALSE(f.form->AnimationTimer.Enabled());
}

TEST(ForestOneView, SpecimensWithoutForestOrKeyAboveAreLeftAlone) {
    for (const char* missing : {"<patropicture", "<lesnipatra"}) {
        SCOPED_TRACE(missing);
        std::string page = kOneViewForest;
        const auto at = page.find(missing);
        page.replace(at, std::string(missing).size(), "<img");
        ForestFixture f(page);
        f.PlaceBottomLeftAt("a", 20, 50);
        const QImage before = f.Specimen("a").Picture.Image();
        f.Run("vyhodnotles");
        f.Run("spravneles");
        EXPECT_TRUE(f.Room().Verdicts.empty());
        EXPECT_EQ(f.Specimen("a").Picture.Image(), before);
        EXPECT_EQ(f.Specimen("a").OnMouseDown.Name(), "presunMouseDown");
        EXPECT_TRUE(MainContext().Room<ReturnAnimation>().MoveTable.empty());
        EXPECT_TRUE(f.host.Messages.empty());
    }
}

TEST(ForestTwoViews, VerdictsNeedTheRightStoreyOfTheKeyOfTheDropViewAndTheOwnView) {
    // The reference (20,150) is the lower storey of key 1 and the left storey of key 2.
    struct Case {
        const char* what;
        int layer, kind;
        int x, y; // where the probe goes
        bool right;
    } cases[] = {
        {"view 1, its storey", 1, 1, 150, 150, true},
        {"view 1, the other storey", 1, 1, 20, 50, false},
        {"view 2, its storey on key 2", 2, 2, 20, 50, true},
        {"view 2, right on key 1 only", 2, 2, 150, 150, false},
        {"dropped in view 2, belongs to view 1", 2, 1, 20, 150, false},
        {"layer 0 probes key 1 but needs kind 0", 0, 1, 20, 150, false},
        {"layer 0, kind 0", 0, 0, 20, 150, true},
        {"layer 3 names no view", 3, 3, 20, 150, false},
        {"negative layer", -1, -1, 20, 150, false},
        {"probe outside both keys", 1, 1, 20, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForestFixture f(TwoViewForest());
        f.State("a").Set(LineState::Layer, c.layer);
        f.State("a").Set(LineState::State, c.kind);
        f.PlaceTwoViewProbeAt("a", c.x, c.y);
        f.Run("vyhodnotles2");
        EXPECT_EQ(f.Verdict("a"), c.right);
        TImage& a = f.Specimen("a");
        EXPECT_TRUE(a.Visible);
        EXPECT_FALSE(f.Visible("ta")); // its palette thumbnail
        // The frame: left edge at x 10 (pen 2 covers 9 and 10), top at y 0, right at the edge.
        EXPECT_EQ(IsGreen(f.PixelOf("a", 10, 15)), c.right);
        EXPECT_EQ(IsRed(f.PixelOf("a", 10, 15)), !c.right);
        EXPECT_EQ(IsRed(f.PixelOf("a", 30, 0)), !c.right);
        EXPECT_EQ(IsRed(f.PixelOf("a", 57, 15)), !c.right);
        EXPECT_EQ(IsRed(f.PixelOf("a", 30, 29)), !c.right);
        EXPECT_EQ(f.PixelOf("a", 8, 15), kSpecimenBlue); // the frame stays right of x 9
        EXPECT_EQ(a.OnMouseDown.Name(), c.right ? "OnMouseDownZastupceMaxi" : "presunMouseDown");
        EXPECT_EQ(a.OnMouseUp.Name(), c.right ? "" : "presunMouseUp");
        EXPECT_EQ(a.OnMouseMove.Name(), c.right ? "" : "presunMouseMove");
        // The magnifier icon at (W - 17, 2) on the right ones.
        EXPECT_EQ(f.PixelOf("a", kSpecimenW - 17 + 5, 7) == kIconYellow, c.right);
    }
}

TEST(ForestTwoViews, SpecimensWhoseKeyIsMissingAreLeftAlone) {
    std::string page = TwoViewForest();
    const auto at = page.find("spravnevrstva2");
    page.replace(at, 14, "nothing");
    ForestFixture f(page);
    f.PlaceTwoViewProbeAt("a", 150, 150);
    f.PlaceTwoViewProbeAt("b", 20, 50);
    const QImage before = f.Specimen("b").Picture.Image();
    f.Run("vyhodnotles2");
    EXPECT_TRUE(f.Verdict("a"));
    EXPECT_EQ(f.Room().Verdicts.count(f.Line("b")), 0u);
    EXPECT_EQ(f.Specimen("b").Picture.Image(), before);
    EXPECT_FALSE(f.Specimen("b").Visible);
    EXPECT_TRUE(f.Visible("tb"));
    f.Run("spravneles2");
    EXPECT_EQ(f.Specimen("b").OnMouseDown.Name(), "presunMouseDown");
    EXPECT_TRUE(f.host.Messages.empty());
}

TEST(ForestTwoViews, SolutionSettlesEverySpecimenInItsOwnViewWithTheMagnifier) {
    ForestFixture f(TwoViewForest());
    f.PlaceTwoViewProbeAt("a", 150, 150); // right in view 1
    f.State("b").Set(LineState::Layer, 1);
    f.PlaceTwoViewProbeAt("b", 20, 50); // dropped in view 1, belongs to view 2: wrong
    f.Run("spravneles2");
    EXPECT_TRUE(f.Verdict("a"));
    EXPECT_FALSE(f.Verdict("b"));
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        TImage& s = f.Specimen(name);
        EXPECT_EQ(s.OnMouseDown.Name(), "OnMouseDownZastupceMaxi");
        EXPECT_EQ(s.OnMouseUp.Name(), "");
        EXPECT_EQ(s.OnMouseMove.Name(), "");
        EXPECT_TRUE(s.Visible);
        EXPECT_EQ(f.PixelOf(name, kSpecimenW - 17 + 5, 7), kIconYellow);
        EXPECT_EQ(f.State(name).Get(LineState::Layer), f.State(name).Get(LineState::State));
    }
    const auto& table = MainContext().Room<ReturnAnimation>().MoveTable;
    ASSERT_EQ(table.size(), 1u);
    // The two-view probe of "b" goes to (20,150) of the key.
    EXPECT_EQ(table[0].StartLeft, 120);
    EXPECT_EQ(table[0].StartTop, 138);
    EXPECT_EQ(table[0].Dx, 0);
    EXPECT_EQ(table[0].Dy, 100);
    // View 1 is shown: "a" (view 1) stands above the view pictures and labels, "b" below them.
    TForm& form = f.Page().Owner();
    const int label2 = form.ZIndexOf(f.Object("l2"));
    EXPECT_GT(form.ZIndexOf(&f.Specimen("a")), label2);
    EXPECT_LT(form.ZIndexOf(&f.Specimen("b")), label2);
    EXPECT_GT(label2, form.ZIndexOf(f.Object("v2")));
}

TEST(ForestTwoViews, SolutionWithoutTheViewLabelsJudgesAndMovesAsUsual) {
    ForestFixture f(TwoViewForest(false));
    f.PlaceTwoViewProbeAt("a", 20, 50); // wrong: the upper storey of view 1
    f.Run("spravneles2");
    EXPECT_TRUE(f.host.Messages.empty());
    EXPECT_FALSE(f.Verdict("a"));
    EXPECT_EQ(f.Specimen("a").OnMouseDown.Name(), "OnMouseDownZastupceMaxi");
    // Both specimens are wrong ("b" still stands in the palette); "a" moves first.
    const auto& table = MainContext().Room<ReturnAnimation>().MoveTable;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].Dy, 100);
    // "a" belongs to the view shown and stands above the views.
    TForm& form = f.Page().Owner();
    EXPECT_GT(form.ZIndexOf(&f.Specimen("a")), form.ZIndexOf(f.Object("v2")));
}
