// The tree quiz in the player: building the quiz in its variants, judging the dropped names,
// the solution and the statistics.
#include "exercises/treequiz/TreeQuiz.h"

#include "TreeQuizTitle.h"
#include "commands/PlayerFixture.h"

#include <algorithm>
#include <set>

namespace {

// Writes a list of `trees` trees with their photographs, then starts the quiz page, whose build
// runs at once; the helpers reach the quiz's room and the page's controls by their names.
struct TreeQuizFixture : PlayerFixture {
    explicit TreeQuizFixture(int trees = 4) {
        WriteTreeFiles(title, trees);
        Start(kTreeQuizPage);
    }
    // The room belongs to the main context, so its counters and shown-tree flags outlive rebuilds
    // and page switches.
    TreeQuiz& Quiz() { return MainContext().Room<TreeQuiz>(); }
    TLabel& Answer(int p) { return static_cast<TLabel&>(*Object("odpoved" + std::to_string(p))); }
    TImage& Photo(int s) { return static_cast<TImage&>(*Object("strom" + std::to_string(s))); }
    // The slot (0-based) whose photograph answer label p names.
    int SlotOf(int p) {
        // Finds the slot holding the tree that label p names: with SlotTree {4, 9, 2} and
        // AnswerTree[0] = 2, SlotOf(1) is 2. A tree absent from every slot gives 3.
        const auto& slots = Quiz().SlotTree;
        return static_cast<int>(std::find(slots.begin(), slots.end(), Quiz().AnswerTree[p - 1]) -
                                slots.begin());
    }
    // Puts the centre of answer label p at x, y.
    void PlaceCentre(int p, int x, int y) {
        // Integer halving: a label 61 wide centred at x 150 gets Left 120.
        TLabel& label = Answer(p);
        label.Left = x - label.Width / 2;
        label.Top = y - label.Height / 2;
    }
    std::string Statistics() { return static_cast<TLabel&>(*Object("statistika")).Caption(); }
};

// Left edges of the three drop areas, each 261 wide, so left + 130 is an area's middle.
constexpr int kTargetLeft[] = {17, 284, 551};

// Nine non-breaking spaces (byte A0 in CP1250), then both lines in CP1250 joined by CRLF, as the
// statistics caption holds them.
std::string StatisticsText(int asked, int correct) {
    return std::string(9, '\xA0') + Utf8ToCp1250("Celkem otázek: ") + std::to_string(asked) +
           "\r\n" + Utf8ToCp1250("Správných odpovědí: ") + std::to_string(correct);
}

} // namespace

TEST(TreeQuiz, BuildShowsThreeTreesAndTheirShuffledNames) {
    TreeQuizFixture f;
    ASSERT_TRUE(f.host.Messages.empty());
    TreeQuiz& quiz = f.Quiz();
    EXPECT_EQ(quiz.QuizVariant, 1);
    const std::set<int> slots(quiz.SlotTree.begin(), quiz.SlotTree.end());
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_EQ(std::set<int>(quiz.AnswerTree.begin(), quiz.AnswerTree.end()), slots);

    const int slotLeft[] = {20, 288, 554};
    const int top[] = {150, 160, 170};
    for (int s = 1; s <= 3; ++s) {
        TImage& photo = f.Photo(s);
        // The width identifies tree and variant; the photo is centred in a 256-wide slot: tree 4
        // in variant 1 is 149 wide, so Left is 20 + 53 = 73.
        const int width = PhotoWidth(quiz.SlotTree[s - 1], 1);
        EXPECT_EQ(photo.Width, width);
        EXPECT_EQ(photo.Picture.Width(), width);
        EXPECT_EQ(photo.Left, slotLeft[s - 1] + (256 - width) / 2);
        EXPECT_EQ(photo.Top, top[s - 1]) << "the top stays as defined";
        EXPECT_FALSE(photo.Enabled);
    }
    for (int p = 1; p <= 3; ++p) {
        TLabel& label = f.Answer(p);
        EXPECT_EQ(Cp1250ToUtf8(label.Caption()),
                  "Strom č. " + std::to_string(quiz.AnswerTree[p - 1]));
        EXPECT_EQ(label.OnMouseDown.Name(), "presunMouseDown");
        EXPECT_EQ(label.OnMouseMove.Name(), "presunMouseMove");
    }
}

TEST(TreeQuiz, VariantsTurnAndShownTreesWaitUntilTooFewRemain) {
    TreeQuizFixture f(7);
    TreeQuiz& quiz = f.Quiz();
    // The same list text in CP1250 gives the entries the page's build reads, so later builds use
    // the same trees.
    const std::vector<TreeEntry> trees = ParseTreeList(Utf8ToCp1250(TreeListText(7)), "seznam");
    auto shownInFirstVariant = [&] {
        return std::count_if(quiz.TreeShown.begin(), quiz.TreeShown.end(),
                             [](const auto& flags) { return flags[0]; });
    };
    std::set<int> firstQuiz(quiz.SlotTree.begin(), quiz.SlotTree.end());
    EXPECT_EQ(shownInFirstVariant(), 3);
    for (int build = 2; build <= 9; ++build) {
        MainContext().Room<TreeQuiz>().BuildTreeQuiz(MainContext(), trees);
        // Builds 2 to 9 give variants 2, 3, 4, 1, 2, 3, 4, 1.
        EXPECT_EQ(quiz.QuizVariant, (build - 1) % 4 + 1);
        EXPECT_EQ(f.Photo(1).Width, PhotoWidth(quiz.SlotTree[0], quiz.QuizVariant));
        // Build 5 is variant 1 again: it must take three of the four unshown trees, which makes
        // six flags.
        if (build == 5) {
            // The second quiz in variant 1 avoids the trees of the first.
            EXPECT_EQ(shownInFirstVariant(), 6);
            for (int t : quiz.SlotTree)
                EXPECT_FALSE(firstQuiz.count(t)) << "tree " << t << " shown again";
        }
    }
    // 6 of 7 shown: too few remain for the third, so variant 1 starts afresh.
    EXPECT_EQ(shownInFirstVariant(), 3);
}

TEST(TreeQuiz, ReturningToThePageBuildsTheNextVariant) {
    TreeQuizFixture f;
    // Leaving for the empty page and coming back rebuilds the quiz; Advance lets each switch
    // finish.
    f.Run("ns-jinde");
    f.Advance(5);
    f.Run("ns-stromy");
    f.Advance(5);
    EXPECT_EQ(f.PageName(), "stromy");
    EXPECT_EQ(f.Quiz().QuizVariant, 2);
    EXPECT_EQ(f.Photo(2).Width, PhotoWidth(f.Quiz().SlotTree[1], 2));
}

TEST(TreeQuiz, EvaluationNeedsTheCentreStrictlyInsideTheRightTarget) {
    TreeQuizFixture f;
    // Label 1 inside its own target; label 2 with its centre exactly on its target's left edge;
    // label 3 inside another tree's target.
    f.PlaceCentre(1, kTargetLeft[f.SlotOf(1)] + 130, 400);
    // A centre exactly on the left edge is not strictly inside, so label 2 is wrong.
    f.PlaceCentre(2, kTargetLeft[f.SlotOf(2)], 400);
    // (slot + 1) % 3 is always another tree's target.
    f.PlaceCentre(3, kTargetLeft[(f.SlotOf(3) + 1) % 3] + 130, 400);
    f.RunEvent("onclick", "vyhodnotit");

    EXPECT_EQ(f.Quiz().QuizAsked, 3);
    EXPECT_EQ(f.Quiz().QuizCorrect, 1);
    EXPECT_EQ(f.Answer(1).Font.Color(), RGBColor(54, 179, 54));
    EXPECT_FALSE(f.Answer(1).Font.Style().StrikeOut);
    for (int p : {2, 3}) {
        EXPECT_EQ(f.Answer(p).Font.Color(), RGBColor(255, 0, 0));
        EXPECT_TRUE(f.Answer(p).Font.Style().StrikeOut);
    }
    for (int p = 1; p <= 3; ++p) {
        // Judging removes every handler, so a judged name cannot be moved or judged by a click.
        EXPECT_FALSE(f.Answer(p).OnMouseDown) << "label " << p << " can no longer be dragged";
        EXPECT_FALSE(f.Answer(p).OnMouseMove);
        EXPECT_FALSE(f.Answer(p).OnClick);
    }
    EXPECT_FALSE(f.Object("vyhodnotit")->OnClick);
    EXPECT_EQ(f.Statistics(), StatisticsText(3, 1));

    // Another evaluation (here by command) counts the three labels again.
    f.Run("vyhodnotkvizstromu");
    EXPECT_EQ(f.Statistics(), StatisticsText(6, 2));
}

TEST(TreeQuiz, SolutionPutsEveryNameUnderItsPhotograph) {
    TreeQuizFixture f;
    f.PlaceCentre(1, 900, 100);
    f.Run("vyhodnotkvizstromu");
    f.Run("spravnekvizstromu");
    for (int p = 1; p <= 3; ++p) {
        TLabel& label = f.Answer(p);
        // The solution centres each label in its area: width 61 in slot 0 gives 17 + 100 = 117.
        EXPECT_EQ(label.Left, kTargetLeft[f.SlotOf(p)] + (261 - label.Width) / 2);
        EXPECT_EQ(label.Top, 507);
        EXPECT_EQ(label.Font.Color(), RGBColor(54, 179, 54));
        EXPECT_FALSE(label.Font.Style().StrikeOut);
    }
    EXPECT_EQ(f.Quiz().QuizAsked, 3) << "the solution leaves the totals alone";
    // After the solution every centre lies inside its target: a new evaluation is all right.
    f.Run("vyhodnotkvizstromu");
    EXPECT_EQ(f.Quiz().QuizCorrect, 3);
}

TEST(TreeQuiz, StatisticsShowAndResetOnlyOnZero) {
    TreeQuizFixture f;
    f.Run("vyhodnotkvizstromu");
    // Only the argument 0 resets; 1 shows the totals, and without an argument they stay.
    f.Run("statistika-1");
    EXPECT_EQ(f.Statistics(), StatisticsText(3, 0));
    f.Run("statistika");
    EXPECT_EQ(f.Quiz().QuizAsked, 3);
    f.Run("statistika-0");
    EXPECT_EQ(f.Statistics(), StatisticsText(0, 0));

    // The totals outlive page switches; a page without the label only takes the reset.
    f.Run("vyhodnotkvizstromu");
    // Switching away keeps the totals; the reset then works although the page has no statistics
    // label.
    f.Run("ns-jinde");
    f.Advance(5);
    EXPECT_EQ(f.Quiz().QuizAsked, 3);
    f.Run("statistika-0");
    EXPECT_EQ(f.Quiz().QuizAsked, 0);
    EXPECT_TRUE(f.host.Messages.empty());
}

TEST(TreeQuiz, ListOfTwoTreesIsRefusedWithoutBuildingTheQuiz) {
    TreeQuizFixture f(2);
    // Two trees are refused with one message naming the list file and the minimum of three;
    // QuizVariant stays -1 because nothing was built.
    ASSERT_EQ(f.host.Messages.size(), 1u);
    EXPECT_NE(f.host.Messages[0].find("„dreviny/seznam.txt“"), std::string::npos);
    EXPECT_NE(f.host.Messages[0].find("aspoň 3"), std::string::npos);
    EXPECT_EQ(MainContext().Room<TreeQuiz>().QuizVariant, -1);
}
