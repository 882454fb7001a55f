/*
 * Runs the tree quiz. The <kvizstromy element parses the tree list and builds a round of three
 * photographs, with their names in shuffled answer labels. vyhodnotkvizstromu marks the dropped
 * names and adds them to the totals, spravnekvizstromu moves each name under its photograph, and
 * statistika shows the totals, zeroing them first when asked. SlotTree holds the 1-based tree
 * number per photograph slot and AnswerTree per answer label; evaluation and solution rely on
 * BuildTreeQuiz having set both. TreeShown records, per tree and variant, which trees have
 * appeared, so that rounds rotate through the list.
 */
#include "exercises/treequiz/TreeQuiz.h"

#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/TitleNumbers.h"
#include "exercises/treequiz/NameVerdict.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Random.h"

#include <QJsonArray>
#include <algorithm>

namespace {

using treequiz::kQuizTargets;
using treequiz::QuizTarget;

// Photographs are centred in slots of this width.
constexpr std::array<int, kTreesPerQuiz> kSlotLeft = {20, 288, 554};
constexpr int kSlotWidth = 256;
// The solution puts a name this far above the bottom of its drop area.
constexpr int kSolutionRise = 70;

constexpr TColor kCorrectColour = RGBColor(54, 179, 54);
constexpr TColor kWrongColour = RGBColor(255, 0, 0);

std::string Numbered(std::string_view name, int k) {
    return std::string(name) + std::to_string(k);
}

TLabel* AnswerLabel(PlayerContext& ctx, int p) {
    return TextOfLine(ctx, FirstNamed(ctx, Numbered("odpoved", p)));
}

// A right name becomes green and not struck out, and a wrong one red and struck out, so a new mark
// replaces an earlier one.
void Mark(TLabel& label, bool correct) {
    TFontStyles style = label.Font.Style();
    style.StrikeOut = !correct;
    label.Font.SetStyle(style);
    label.Font.SetColor(correct ? kCorrectColour : kWrongColour);
}

void Kvizstromy(BuildLine& line) {
    const std::string name = line.Attr("src");
    Tbuffik& loader = line.Loader();
    loader.LoadContent(name);
    const std::vector<TreeEntry> trees = ParseTreeList(loader.Content.View(), name);
    line.ctx.Room<TreeQuiz>().BuildTreeQuiz(line.ctx, trees);
}

void Vyhodnotkvizstromu(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<TreeQuiz>().EvaluateTreeQuiz(ctx);
}

void Spravnekvizstromu(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<TreeQuiz>().ShowTreeQuizSolution(ctx);
}

// Field 1 equal to "0" zeroes the totals before they are shown; any other value shows them
// unchanged.
void Statistika(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    TreeQuiz& quiz = ctx.Room<TreeQuiz>();
    if (run.Field(1) == "0") {
        quiz.QuizAsked = 0;
        quiz.QuizCorrect = 0;
    }
    quiz.ShowStatistics(ctx);
}

constexpr CommandRow kRows[] = {
    {57, "vyhodnotkvizstromu", Vyhodnotkvizstromu},
    {58, "spravnekvizstromu", Spravnekvizstromu},
    {59, "statistika", Statistika},
};

constexpr DataFileReader kTreeListReader = {ReadWithoutPhotos<ParseTreeList>};
constexpr AttributeRule kTreeListOwn[] = {{"src", ValueKind::DataFile, {}, &kTreeListReader}};

constexpr ElementRow kElements[] = {
    {"<kvizstromy", Kvizstromy, {}, kTreeListOwn},
};

} // namespace

std::span<const CommandRow> TreeQuiz::CommandRows() {
    return kRows;
}

std::span<const ElementRow> TreeQuiz::ElementRows() {
    return kElements;
}

void TreeQuiz::Reset(ResetPoint point) {
    // The variant, the shown trees and the totals last for the whole run.
    if (point == ResetPoint::StartUp) *this = TreeQuiz();
}

void TreeQuiz::BuildTreeQuiz(PlayerContext& ctx, const std::vector<TreeEntry>& trees) {
    const int count = static_cast<int>(trees.size());
    // The reader refuses shorter lists; three different trees could never be drawn from one.
    if (count < kTreesPerQuiz) return;
    // TreeShown only grows, keeping the flags of trees that lie beyond a later, shorter list.
    if (static_cast<int>(TreeShown.size()) < count) TreeShown.resize(count);
    TreeNames.clear();
    for (const TreeEntry& tree : trees)
        TreeNames.push_back(tree.Name);

    // Each build advances the variant, cycling from 1 to kVariants, and the variant picks which
    // photograph of each tree is loaded. A variant still below 1 after the step restarts at 1,
    // with every shown flag cleared.
    ++QuizVariant;
    if (QuizVariant > kVariants) QuizVariant = 1;
    if (QuizVariant < 1) {
        QuizVariant = 1;
        for (auto& flags : TreeShown)
            flags.fill(false);
    }
    const int v = QuizVariant - 1;
    // Counts the trees of this list already shown in this variant. Example: with 7 trees and 5
    // shown, 5 + 3 > 7, so this variant's flags are cleared and the draw below can find three
    // unshown trees.
    const int shown = static_cast<int>(std::count_if(TreeShown.begin(), TreeShown.begin() + count,
                                                     [v](const auto& flags) { return flags[v]; }));
    if (shown + kTreesPerQuiz > count) {
        for (auto& flags : TreeShown)
            flags[v] = false;
    }

    std::array<bool, kTreesPerQuiz> taken{};
    Tbuffik& loader = ctx.Content();
    // For each slot s, an unshown tree t is drawn and marked shown, which also keeps the three
    // trees different; then a free answer label p is drawn, so the names appear in shuffled order.
    for (int s = 1; s <= kTreesPerQuiz; ++s) {
        int t = 0;
        do {
            t = RandomInt(count) + 1;
        } while (TreeShown[t - 1][v]);
        TreeShown[t - 1][v] = true;
        SlotTree[s - 1] = t;

        int p = 0;
        do {
            p = RandomInt(kTreesPerQuiz) + 1;
        } while (taken[p - 1]);
        taken[p - 1] = true;
        AnswerTree[p - 1] = t;

        if (TImage* photo = PictureOfLine(ctx, FirstNamed(ctx, Numbered("strom", s)))) {
            photo->Enabled = false;
            // Example: code "ab" in variant 2 loads dreviny/mk/ab2.jpg.
            loader.LoadPicture("dreviny/mk/" + trees[t - 1].Code + std::to_string(QuizVariant) +
                               ".jpg");
            const TPicture& bitmap = loader.Bitmap;
            // The picture is rebuilt at the loaded size, then centred in its slot. For example, a
            // 200-wide photo in slot 2 gets left 288 + 28 = 316.
            photo->Picture.Clear();
            photo->Width = bitmap.Width();
            photo->Height = bitmap.Height();
            photo->Picture.NewBitmap(bitmap.Width(), bitmap.Height());
            photo->Canvas().Draw(0, 0, bitmap);
            photo->Left = kSlotLeft[s - 1] + (kSlotWidth - bitmap.Width()) / 2;
        }
        if (TLabel* name = AnswerLabel(ctx, p)) {
            name->SetCaption(trees[t - 1].Name);
            // EvaluateTreeQuiz clears these handlers again once the round is judged.
            name->OnMouseDown = MouseHandler(ctx, "presunMouseDown");
            name->OnMouseMove = MouseMoveHandler(ctx, "presunMouseMove");
        }
    }
}

void TreeQuiz::EvaluateTreeQuiz(PlayerContext& ctx) {
    for (int p = 1; p <= kTreesPerQuiz; ++p) {
        TLabel* label = AnswerLabel(ctx, p);
        if (!label) continue;
        // The label's centre is computed in wide arithmetic and judged against the drop areas.
        const Wide cx = Wide{label->Left} + label->Width / 2;
        const Wide cy = Wide{label->Top} + label->Height / 2;
        // Clearing the handlers ends mouse handling of the labels once the round is judged.
        label->OnMouseDown.Clear();
        label->OnMouseMove.Clear();
        label->OnClick.Clear();
        const bool correct = treequiz::NameIsRight(cx, cy, AnswerTree[p - 1], SlotTree);
        // Every label that is found counts as asked, so a full round adds three.
        ++QuizAsked;
        if (correct) ++QuizCorrect;
        Mark(*label, correct);
    }
    ShowStatistics(ctx);
    // The evaluate button's click is removed, so clicking it again does nothing.
    if (TLabel* button = TextOfLine(ctx, FirstNamed(ctx, "vyhodnotit"))) button->OnClick.Clear();
}

void TreeQuiz::ShowTreeQuizSolution(PlayerContext& ctx) const {
    for (int p = 1; p <= kTreesPerQuiz; ++p) {
        TLabel* label = AnswerLabel(ctx, p);
        if (!label) continue;
        // The slot that shows the label's tree gives its drop area.
        const auto slot = std::find(SlotTree.begin(), SlotTree.end(), AnswerTree[p - 1]);
        if (slot == SlotTree.end()) continue; // no quiz built yet
        const QuizTarget& target = kQuizTargets[slot - SlotTree.begin()];
        Mark(*label, true);
        // The name is centred in the area, 70 above its bottom. For example, a 100-wide label in
        // area 1 gets left 17 + 80 = 97 and top 145 + 432 - 70 = 507.
        label->Left = Wrap32(target.Left + (Wide{target.Width} - label->Width) / 2);
        label->Top = target.Top + target.Height - kSolutionRise;
    }
}

void TreeQuiz::ShowStatistics(PlayerContext& ctx) const {
    TLabel* label = TextOfLine(ctx, FirstNamed(ctx, "statistika"));
    if (!label) return;
    // The first line is padded with nine \xA0 characters, and the texts are converted to code page
    // 1250 for the label.
    label->SetCaption(std::string(9, '\xA0') + Utf8ToCp1250("Celkem otázek: ") +
                      std::to_string(QuizAsked) + "\r\n" + Utf8ToCp1250("Správných odpovědí: ") +
                      std::to_string(QuizCorrect));
}

// Reports the state as JSON: TreeShown as one array of flags per tree, and the names converted to
// UTF-8.
void TreeQuiz::Describe(PlayerContext&, QJsonObject& out) const {
    QJsonArray shown;
    for (const auto& flags : TreeShown) {
        QJsonArray variants;
        for (bool f : flags)
            variants.append(f);
        shown.append(variants);
    }
    QJsonArray names;
    for (const std::string& name : TreeNames)
        names.append(QString::fromStdString(Cp1250ToUtf8(name)));
    out["QuizVariant"] = QuizVariant;
    out["TreeShown"] = shown;
    out["SlotTree"] = QJsonArray{SlotTree[0], SlotTree[1], SlotTree[2]};
    out["AnswerTree"] = QJsonArray{AnswerTree[0], AnswerTree[1], AnswerTree[2]};
    out["TreeNames"] = names;
    out["QuizAsked"] = QuizAsked;
    out["QuizCorrect"] = QuizCorrect;
}
