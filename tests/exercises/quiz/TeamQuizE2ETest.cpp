// The team question game played through the driver on a small title: to every result text, with
// the marks of a wrong choice, the fixed hiding of the first three options, and a refused file.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Tree stage s of each series in its own colour, so a screenshot tells the stages apart.
QColor StageColour(int series, int stage) {
    return QColor(40 * stage, series == 0 ? 100 : 200, 30);
}

// The game's page: four options, so the fixed hiding of options 1 to 3 shows on option 4.
constexpr const char* kQuizPage = R"(<page pagename="kviz">
<img src="otazkovnik/dub0.bmp" pozice="10,10" name="strom1">
<img src="otazkovnik/dub0.bmp" pozice="900,10" name="strom2">
<img src="media/tym.bmp" pozice="10,300" name="teamA">
<img src="media/tym.bmp" pozice="900,300" name="teamB">
<text pozice="200,100" obsah="?" size="14" name="otazka">
<text pozice="200,150" obsah="-" size="14" name="volba1">
<text pozice="200,180" obsah="-" size="14" name="volba2">
<text pozice="200,210" obsah="-" size="14" name="volba3">
<text pozice="200,240" obsah="-" size="14" name="volba4">
<text pozice="150,150" obsah="[A]" size="14" name="volbaa1" onclick="volbaotazkovnik-1">
<text pozice="150,180" obsah="[B]" size="14" name="volbaa2" onclick="volbaotazkovnik-2">
<text pozice="150,210" obsah="[C]" size="14" name="volbaa3" onclick="volbaotazkovnik-3">
<text pozice="150,240" obsah="[D]" size="14" name="volbaa4" onclick="volbaotazkovnik-4">
<text pozice="200,400" obsah="Další otázka" size="14" name="aktivnipole1" onclick="novaotazka">
<text pozice="400,400" obsah="Další otázka" size="14" name="aktivnipole2" onclick="novaotazka">
<text pozice="200,500" obsah="-" size="20" name="konecna">
<text pozice="100,150" obsah="*" name="tecka1">
<text pozice="100,180" obsah="*" name="tecka2">
<text pozice="100,210" obsah="*" name="tecka3">
<otazky src="hry/otazky.txt">
<spusti prikaz="zacatekotazek">
</page>
)";

// A title with the page above and `count` questions whose correct option is always the first.
void WriteQuizTitle(TitleFixture& title, int count) {
    std::ostringstream file;
    file << "Otázky o řece:4\r\n";
    for (int q = 1; q <= count; ++q)
        file << "o:Otázka " << q << "\r\nv:*správně " << q << "\r\nv:špatně\r\nv:špatně\r\n"
             << "v:špatně\r\n";
    file << "o:konec\r\n";
    title.Write("hry/otazky.txt", file.str());
    title.WriteDefinition(kQuizPage);
    for (int series = 0; series < 2; ++series) {
        for (int stage = 0; stage <= 5; ++stage) {
            title.WriteImage(std::string("otazkovnik/") + (series ? "lipa" : "dub") +
                                 std::to_string(stage) + ".bmp",
                             Solid(60, 80, StageColour(series, stage)), "BMP");
        }
    }
    title.WriteImage("media/tym.bmp", Solid(40, 40, Qt::blue), "BMP");
}

// Plays turns: in each, the choice of the team on turn (A first) is 1 (correct) when it is
// listed as scoring, 2 otherwise; "novaotazka" follows each turn but the last.
std::string PlayTurns(const std::vector<bool>& scores) {
    std::string script;
    for (std::size_t t = 0; t < scores.size(); ++t) {
        if (t > 0) script += "run novaotazka\n";
        script += scores[t] ? "run volbaotazkovnik-1\n" : "run volbaotazkovnik-2\n";
    }
    return script;
}

std::vector<bool> Turns(int count, bool teamAScores, bool teamBScores) {
    std::vector<bool> turns;
    for (int t = 1; t <= count; ++t)
        turns.push_back(t % 2 == 1 ? teamAScores : teamBScores);
    return turns;
}

QJsonObject Named(const QJsonObject& dump, int line) {
    return ControlsOfLine(dump, line).value(0);
}

// Definition lines of the page's objects (line 0 is <page).
enum Line {
    Strom1 = 1,
    Strom2,
    TeamA,
    TeamB,
    Otazka,
    Volba1,
    Volba4 = Volba1 + 3,
    Volbaa1,
    Volbaa4 = Volbaa1 + 3,
    Aktivni1,
    Aktivni2,
    Konecna,
    Tecka1,
};

} // namespace

TEST(TeamQuizE2E, GamesEndWithEachResultText) {
    const struct {
        const char* name;
        int questions;
        std::vector<bool> turns;
        const char* result;
        std::array<int, 2> score;
    } games[] = {
        // A reaches 5 in turn 9; B's turn 10 decides between a win and a draw.
        {"A wins", 12, Turns(10, true, false), "VYHRÁL TÝM A!", {5, 0}},
        {"B wins", 12, Turns(10, false, true), "VYHRÁL TÝM B!", {0, 5}},
        {"draw", 12, Turns(10, true, true), "SOUTĚŽ SKONČILA NEROZHODNĚ!", {5, 5}},
        {"run out", 6, Turns(6, true, false), "DATABÁZE OTÁZEK VYČERPÁNA!", {3, 0}},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.name);
        TitleFixture title;
        WriteQuizTitle(title, game.questions);
        const PlayerRun run = RunPlayer(title.Dir(), PlayTurns(game.turns) + "dump {dump}\n" +
                                                         "shot {dir}/konec.png\n");
        ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
        const QJsonObject quiz = run.Dump["exercises"]["teamQuiz"].toObject();
        EXPECT_EQ(quiz["TurnNumber"].toInt(), static_cast<int>(game.turns.size()));
        EXPECT_EQ(quiz["TeamScore"].toArray(), (QJsonArray{game.score[0], game.score[1]}));
        EXPECT_EQ(quiz["QuestionUsed"].toArray().size(), static_cast<int>(game.turns.size()));

        const QJsonObject end = Named(run.Dump, Konecna);
        EXPECT_EQ(end["caption"].toString(), QString::fromUtf8(game.result));
        EXPECT_TRUE(end["visible"].toBool());
        for (int line : std::initializer_list<int>{Otazka, Aktivni1, Aktivni2, Volba1, Volba1 + 1,
                                                   Volba1 + 2, Tecka1, Tecka1 + 1, Tecka1 + 2})
            EXPECT_FALSE(Named(run.Dump, line)["visible"].toBool()) << "line " << line;
        // Only the first three options are hidden, at the end and after each answer.
        EXPECT_TRUE(Named(run.Dump, Volba4)["visible"].toBool());
        EXPECT_TRUE(Named(run.Dump, Volbaa4)["visible"].toBool());
        EXPECT_FALSE(Named(run.Dump, Volbaa1)["visible"].toBool());

        // Each tree shows the stage of its team's score, in the series drawn for the game.
        const QImage shot(QString::fromStdString(title.Path("konec.png")));
        const int series = quiz["TreeSet"].toInt();
        EXPECT_EQ(shot.pixelColor(30, 30), StageColour(series, game.score[0]));
        EXPECT_EQ(shot.pixelColor(920, 30), StageColour(series, game.score[1]));
    }
}

TEST(TeamQuizE2E, NoResultBeforeTeamBHasPlayed) {
    // A has 5 after turn 9, but the game is judged only after B's turn.
    TitleFixture title;
    WriteQuizTitle(title, 12);
    const PlayerRun run =
        RunPlayer(title.Dir(), PlayTurns(Turns(9, true, false)) + "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_EQ(run.Dump["exercises"]["teamQuiz"]["TeamScore"].toArray(), (QJsonArray{5, 0}));
    EXPECT_TRUE(Named(run.Dump, Otazka)["visible"].toBool());
    EXPECT_EQ(Named(run.Dump, Konecna)["caption"].toString(), "-");
}

TEST(TeamQuizE2E, AskingPastTheLastQuestionEndsTheGame) {
    // Three questions run out after team A's turn: the next question cannot be drawn.
    TitleFixture title;
    WriteQuizTitle(title, 3);
    const PlayerRun run =
        RunPlayer(title.Dir(), PlayTurns(Turns(3, true, true)) + "run novaotazka\n" +
                                   "run novaotazka\n" + "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_EQ(run.Dump["exercises"]["teamQuiz"]["TurnNumber"].toInt(), 3);
    const QJsonObject end = Named(run.Dump, Konecna);
    EXPECT_EQ(end["caption"].toString(), "DATABÁZE OTÁZEK VYČERPÁNA!");
    EXPECT_TRUE(end["visible"].toBool());
    EXPECT_FALSE(Named(run.Dump, Otazka)["visible"].toBool());
}

TEST(TeamQuizE2E, ClickedTurnsShowQuestionTeamAndMarks) {
    TitleFixture title;
    WriteQuizTitle(title, 12);
    // Team A picks C (wrong); then team B's question comes with the next-question field.
    const PlayerRun run = RunPlayer(title.Dir(), "dump {dir}/otazka.json\n"
                                                 "click 156 216\n"
                                                 "dump {dir}/odpoved.json\n"
                                                 "click 210 405\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();

    const QJsonObject asked = ReadDumpFile(QString::fromStdString(title.Path("otazka.json")));
    EXPECT_TRUE(Named(asked, TeamA)["visible"].toBool());
    EXPECT_FALSE(Named(asked, TeamB)["visible"].toBool());
    EXPECT_EQ(Named(asked, Volba1)["caption"].toString(),
              "A) správně " +
                  Named(asked, Otazka)["caption"].toString().mid(QString("Otázka ").size()));
    EXPECT_EQ(Named(asked, Volba1 + 2)["caption"].toString(), "C) špatně");
    EXPECT_FALSE(Named(asked, Aktivni1)["visible"].toBool());
    EXPECT_FALSE(Named(asked, Konecna)["visible"].toBool());
    EXPECT_EQ(asked["exercises"]["teamQuiz"]["TurnAnswer"].toArray(), QJsonArray{1});

    const QJsonObject answered = ReadDumpFile(QString::fromStdString(title.Path("odpoved.json")));
    const QJsonObject correct = Named(answered, Volba1)["font"].toObject();
    EXPECT_EQ(correct["color"].toString(), "#36b336");
    EXPECT_FALSE(correct["strikeout"].toBool());
    const QJsonObject wrong = Named(answered, Volba1 + 2)["font"].toObject();
    EXPECT_EQ(wrong["color"].toString(), "#ff0000");
    EXPECT_TRUE(wrong["strikeout"].toBool());
    EXPECT_EQ(Named(answered, Volba1 + 1)["font"].toObject()["color"].toString(), "#000000");
    EXPECT_TRUE(Named(answered, Aktivni1)["visible"].toBool());
    EXPECT_EQ(answered["exercises"]["teamQuiz"]["TeamScore"].toArray(), (QJsonArray{0, 0}));

    // The next question undoes the marks and passes the turn to team B.
    EXPECT_EQ(run.Dump["exercises"]["teamQuiz"]["TurnNumber"].toInt(), 2);
    EXPECT_FALSE(Named(run.Dump, TeamA)["visible"].toBool());
    EXPECT_TRUE(Named(run.Dump, TeamB)["visible"].toBool());
    const QJsonObject unmarked = Named(run.Dump, Volba1 + 2)["font"].toObject();
    EXPECT_EQ(unmarked["color"].toString(), "#000000");
    EXPECT_FALSE(unmarked["strikeout"].toBool());
    EXPECT_TRUE(Named(run.Dump, Volbaa1)["visible"].toBool());
}

TEST(TeamQuizE2E, MarkedOptionOfTheExampleFile) {
    TitleFixture title;
    WriteQuizTitle(title, 1);
    title.Write("hry/otazky.txt", "Otazky:3\r\no:Question\r\nv:Buk\r\nv:*Dub\r\nv:Lípa\r\n"
                                  "o:konec\r\n");
    const PlayerRun run = RunPlayer(title.Dir(), "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject quiz = run.Dump["exercises"]["teamQuiz"].toObject();
    EXPECT_EQ(quiz["QuestionList"].toArray(), (QJsonArray{"Question", "Buk", "*Dub", "Lípa"}));
    EXPECT_EQ(quiz["TurnAnswer"].toArray(), QJsonArray{2});
    EXPECT_EQ(Named(run.Dump, Otazka)["caption"].toString(), "Question");
    EXPECT_EQ(Named(run.Dump, Volba1 + 1)["caption"].toString(), "B) Dub");
    EXPECT_EQ(Named(run.Dump, Volba1 + 2)["caption"].toString(), "C) Lípa");
}

TEST(TeamQuizE2E, BrokenQuestionFileIsRefusedWithItsName) {
    TitleFixture title;
    WriteQuizTitle(title, 2);
    title.Write("hry/otazky.txt", "Otazky:3\r\no:Q\r\nv:*a\r\nv:b\r\nv:c\r\n");
    const PlayerRun run = RunPlayer(title.Dir(), "run zacatekotazek\ndump {dump}\n");
    // The file is read as the first page is built: the start failed.
    ASSERT_EQ(run.ExitCode, 1) << run.StdErr.toStdString();
    const QJsonArray messages = run.Dump["messages"].toArray();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].toString().contains("„hry/otazky.txt“"));
    EXPECT_TRUE(messages[0].toString().contains("o:konec"));
    // No questions were taken; starting a game finds none to ask.
    EXPECT_EQ(run.Dump["exercises"]["teamQuiz"]["QuestionCount"].toInt(), 0);
}
