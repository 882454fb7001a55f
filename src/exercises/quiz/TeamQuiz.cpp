/*
 * Runs the two-team quiz on a page. The <otazky element parses the question file into the room,
 * zacatekotazek starts a game, novaotazka draws the next unasked question, and volbaotazkovnik
 * judges the chosen option. The room keeps the questions, the asked flags, the marked option per
 * turn, the scores and the turn number; ChooseAnswer judges nothing until NextQuestion has started
 * a turn. Page members are found by name (otazka, volbaN, volbaaN, teamA, teamB, aktivnipole1 and
 * 2, konecna, stromN) and are shown, hidden or recoloured as the game moves.
 */
#include "exercises/quiz/TeamQuiz.h"

#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "document/ValueSyntax.h"
#include "exercises/quiz/GameResult.h"
#include "page/PlayerContext.h"
#include "page/TextLayout.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Random.h"

#include <QJsonArray>
#include <algorithm>

namespace {

// These are the picture series of the team trees; TreeSet picks one per game, and stage s loads
// the series name followed by s and .bmp.
constexpr const char* kTreeSeries[] = {"otazkovnik\\dub", "otazkovnik\\lipa"};
// Option i is shown with letter i - 1 of this text, so it covers the eight options the parser
// allows.
constexpr std::string_view kOptionLetters = "ABCDEFGH";
constexpr TColor kCorrectColour = RGBColor(54, 179, 54);
constexpr TColor kWrongColour = RGBColor(255, 0, 0);
// The answer step and the end hide these fixed members, whatever the number of options.
constexpr int kFixedHidden = 3;

std::string Numbered(std::string_view name, int k) {
    return std::string(name) + std::to_string(k);
}

// A page without a member of that name is left unchanged.
void SetNamedVisible(PlayerContext& ctx, std::string_view name, bool visible) {
    const std::int32_t line = FirstNamed(ctx, name);
    if (line >= 0) SetVisibleByKind(ctx, line, visible ? Visibility::Show : Visibility::Hide);
}

TLabel* NamedText(PlayerContext& ctx, std::string_view name) {
    return TextOfLine(ctx, FirstNamed(ctx, name));
}

// Loads the bytes named by src and hands the parsed questions to the room; a parse failure throws
// out of the build.
void Otazky(BuildLine& line) {
    const std::string name = line.Attr("src");
    Tbuffik& loader = line.Loader();
    loader.LoadContent(name);
    line.ctx.Room<TeamQuiz>().UseQuestions(ParseQuestionFile(loader.Content.View(), name));
}

void Zacatekotazek(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<TeamQuiz>().NextQuestion(ctx, 0);
}

// Passing the current turn, which is nonzero once a game has run, skips the new-game reset in
// NextQuestion.
void Novaotazka(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    TeamQuiz& quiz = ctx.Room<TeamQuiz>();
    quiz.NextQuestion(ctx, quiz.TurnNumber);
}

// The first command field carries the chosen option number as text.
void Volbaotazkovnik(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<TeamQuiz>().ChooseAnswer(ctx, run.Field(1));
}

constexpr CommandRow kRows[] = {
    {29, "zacatekotazek", Zacatekotazek},
    {30, "novaotazka", Novaotazka},
    {31, "volbaotazkovnik", Volbaotazkovnik},
};

// Declares src as a data file that is checked with the same parser the element uses.
constexpr DataFileReader kQuestionReader = {ReadWithoutPhotos<ParseQuestionFile>};
constexpr AttributeRule kQuestionsOwn[] = {{"src", ValueKind::DataFile, {}, &kQuestionReader}};

constexpr ElementRow kElements[] = {
    {"<otazky", Otazky, {}, kQuestionsOwn},
};

} // namespace

std::span<const CommandRow> TeamQuiz::CommandRows() {
    return kRows;
}

std::span<const ElementRow> TeamQuiz::ElementRows() {
    return kElements;
}

void TeamQuiz::Reset(ResetPoint point) {
    // A game outlives page switches: its page may open panels or be left and entered again.
    if (point == ResetPoint::StartUp) *this = TeamQuiz();
}

// Only adopts the data and does not start a game. TurnAnswer gets one slot per turn plus the
// unused slot 0.
void TeamQuiz::UseQuestions(QuestionFile file) {
    QuestionList = std::move(file.QuestionList);
    OptionsPerQuestion = file.OptionsPerQuestion;
    QuestionCount = file.QuestionCount;
    QuestionUsed.assign(QuestionCount, false);
    TurnAnswer.assign(QuestionCount + 1, 0);
}

// A turn outside the recorded range gives 0, the same value as a question with no marked option.
int TeamQuiz::AnswerOfTurn(int turn) const {
    return turn >= 0 && turn < static_cast<int>(TurnAnswer.size()) ? TurnAnswer[turn] : 0;
}

void TeamQuiz::ShowTreeStage(PlayerContext& ctx, int team, int stage) const {
    // Team 0 draws into strom1 and team 1 into strom2; a page without that picture is skipped.
    TImage* tree = PictureOfLine(ctx, FirstNamed(ctx, Numbered("strom", team + 1)));
    if (!tree) return;
    Tbuffik& loader = ctx.Content();
    // Example: TreeSet 1 and stage 3 load otazkovnik\lipa3.bmp.
    loader.LoadPicture(std::string(kTreeSeries[TreeSet]) + std::to_string(stage) + ".bmp");
    tree->Canvas().Draw(0, 0, loader.Bitmap);
}

void TeamQuiz::ShowResult(PlayerContext& ctx, const std::string& resultCp1250) const {
    SetNamedVisible(ctx, "aktivnipole1", false);
    SetNamedVisible(ctx, "aktivnipole2", false);
    SetNamedVisible(ctx, "otazka", false);
    if (TLabel* end = NamedText(ctx, "konecna")) end->SetCaption(resultCp1250);
    SetNamedVisible(ctx, "konecna", true);
    for (int i = 1; i <= kFixedHidden; ++i) {
        SetNamedVisible(ctx, Numbered("volba", i), false);
        SetNamedVisible(ctx, Numbered("tecka", i), false);
    }
}

void TeamQuiz::NextQuestion(PlayerContext& ctx, int startTurn) {
    // Start turn 0 clears everything a previous game left, including the answer record, so a
    // restart needs no reload of the file.
    if (startTurn == 0) {
        TreeSet = RandomInt(2);
        for (int team = 0; team < 2; ++team)
            ShowTreeStage(ctx, team, 0);
        QuestionUsed.assign(QuestionCount, false);
        TurnAnswer.assign(QuestionCount + 1, 0);
        TeamScore = {0, 0};
        TurnNumber = 0;
        SetNamedVisible(ctx, "konecna", false);
    }
    // With every question asked (an odd number of questions runs out after team A's turn) there
    // is nothing left to draw: the game ends instead of waiting for an unasked question.
    if (std::find(QuestionUsed.begin(), QuestionUsed.end(), false) == QuestionUsed.end()) {
        ShowResult(ctx, Utf8ToCp1250("DATABÁZE OTÁZEK VYČERPÁNA!"));
        return;
    }
    ++TurnNumber;

    int q = 0;
    do {
        // Draws again until an unasked question comes up; the check above ensures one exists.
        q = RandomInt(QuestionCount) + 1;
    } while (QuestionUsed[q - 1]);
    QuestionUsed[q - 1] = true;

    const int n = OptionsPerQuestion;
    // Example: with 3 options, question 2 starts at entry 4 and its options are entries 5 to 7.
    const std::size_t first = static_cast<std::size_t>(q - 1) * (n + 1);
    if (TLabel* question = NamedText(ctx, "otazka")) question->SetCaption(QuestionList[first]);
    for (int i = 1; i <= n; ++i) {
        std::string option = QuestionList[first + i];
        // The * is stripped from the shown text and the option's number is stored for this turn;
        // with no mark, the turn's answer stays 0.
        if (!option.empty() && option[0] == '*') {
            option.erase(0, 1);
            if (TurnNumber < static_cast<int>(TurnAnswer.size())) TurnAnswer[TurnNumber] = i;
        }
        const std::int32_t line = FirstNamed(ctx, Numbered("volba", i));
        if (TLabel* label = TextOfLine(ctx, line)) {
            // The marks of the previous turn go: the label's font starts plain and black again,
            // then the line's own attributes apply (a line without colour or style would keep
            // the marks otherwise).
            label->Font.SetColor(clBlack);
            label->Font.SetStyle({});
            LayoutText(ctx, *label, line);
            // Example: option 2 is shown as "B) " followed by its text.
            label->SetCaption(std::string(1, kOptionLetters[i - 1]) + ") " + option);
        }
        // The volbaaN members are shown here for every option and hidden again by ChooseAnswer.
        SetNamedVisible(ctx, Numbered("volbaa", i), true);
    }

    const bool teamA = quiz::TeamOfTurn(TurnNumber) == 0;
    SetNamedVisible(ctx, "teamA", teamA);
    SetNamedVisible(ctx, "teamB", !teamA);
    SetNamedVisible(ctx, "aktivnipole1", false);
    SetNamedVisible(ctx, "aktivnipole2", false);
    SetNamedVisible(ctx, "konecna", false);
}

void TeamQuiz::ChooseAnswer(PlayerContext& ctx, std::string_view choice) {
    // Before the first question there is no turn to judge.
    if (TurnNumber < 1) return;
    // A choice that is not a number counts as option 1.
    const int c = IntegerOr(choice, 1);
    // This is 0 when the question had no * mark.
    int k = AnswerOfTurn(TurnNumber);

    for (int i = 1; i <= kFixedHidden; ++i)
        SetNamedVisible(ctx, Numbered("volbaa", i), false);

    // The correct option turns green. When no volbaN member exists for it, which includes k of 0,
    // k becomes 1 for the comparison below.
    if (TLabel* correct = NamedText(ctx, Numbered("volba", k))) {
        correct->Font.SetColor(kCorrectColour);
    } else {
        k = 1;
    }
    // A wrong choice is struck through and turned red; a right one raises the team's score and
    // grows its tree to the new stage.
    if (c != k) {
        if (TLabel* wrong = NamedText(ctx, Numbered("volba", c))) {
            TFontStyles style = wrong->Font.Style();
            style.StrikeOut = true;
            wrong->Font.SetStyle(style);
            wrong->Font.SetColor(kWrongColour);
        }
    } else {
        const int team = quiz::TeamOfTurn(TurnNumber);
        // Example: team B's third correct answer shows its tree at stage 3.
        ++TeamScore[team];
        ShowTreeStage(ctx, team, TeamScore[team]);
    }
    SetNamedVisible(ctx, "aktivnipole1", true);
    SetNamedVisible(ctx, "aktivnipole2", true);
    SetNamedVisible(ctx, "konecna", true);

    // The result is empty after team A's turns, and also while no team has 5 points and questions
    // remain; the game then waits for novaotazka.
    const std::string result = quiz::GameResult(TeamScore, TurnNumber, QuestionCount);
    if (!result.empty()) ShowResult(ctx, Utf8ToCp1250(result));
}

// Reports the state as JSON, with texts converted from code page 1250. Used questions are given as
// 1-based numbers, and answers only for the turns played so far.
void TeamQuiz::Describe(PlayerContext&, QJsonObject& out) const {
    QJsonArray questions;
    for (const std::string& text : QuestionList)
        questions.append(QString::fromStdString(Cp1250ToUtf8(text)));
    QJsonArray used, answers;
    for (std::size_t q = 0; q < QuestionUsed.size(); ++q)
        if (QuestionUsed[q]) used.append(static_cast<int>(q + 1));
    // Slot 0 is skipped, so the first entry of answers is turn 1's marked option.
    for (std::size_t t = 1; t < TurnAnswer.size() && static_cast<int>(t) <= TurnNumber; ++t)
        answers.append(TurnAnswer[t]);
    out["QuestionList"] = questions;
    out["OptionsPerQuestion"] = OptionsPerQuestion;
    out["QuestionCount"] = QuestionCount;
    out["QuestionUsed"] = used;
    out["TurnAnswer"] = answers;
    out["TeamScore"] = QJsonArray{TeamScore[0], TeamScore[1]};
    out["TurnNumber"] = TurnNumber;
    out["TreeSet"] = TreeSet;
}
