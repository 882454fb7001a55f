// The tree quiz played through the driver: names dragged under the photographs with the mouse,
// then judged by a click on the evaluation label.
#include "TreeQuizTitle.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

constexpr int kTargetCentreX[] = {17 + 130, 284 + 130, 551 + 130};
const QStringList kSeed = {"--seed", "7"};

struct Layout {
    QJsonObject dump;
    // The centre of answer label p (1-based) and the slot (0-based) of its tree.
    QPoint Centre(int p) const {
        const QJsonObject c = ControlsOfLine(dump, kFirstAnswerLine + p - 1).value(0);
        return {c["left"].toInt() + c["width"].toInt() / 2,
                c["top"].toInt() + c["height"].toInt() / 2};
    }
    int SlotOf(int p) const {
        const QJsonObject quiz = dump["exercises"]["treeQuiz"].toObject();
        const int tree = quiz["AnswerTree"].toArray()[p - 1].toInt();
        const QJsonArray slots = quiz["SlotTree"].toArray();
        for (int s = 0; s < 3; ++s)
            if (slots[s].toInt() == tree) return s;
        return -1;
    }
};

// The quiz as the seed lays it out.
Layout QuizLayout(const TitleFixture& title) {
    const PlayerRun run = RunPlayer(title.Dir(), "dump {dump}\n", kSeed);
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    return {run.Dump};
}

// Drags answer label p by its centre to the drop area of a slot.
std::string DragToSlot(const Layout& layout, int p, int slot) {
    const QPoint from = layout.Centre(p);
    return "drag " + std::to_string(from.x()) + " " + std::to_string(from.y()) + " " +
           std::to_string(kTargetCentreX[slot]) + " 520\n";
}

std::string Statistics(const QJsonObject& dump) {
    return ControlsOfLine(dump, kStatisticsLine).value(0)["caption"].toString().toStdString();
}

} // namespace

TEST(TreeQuizE2E, NamesDraggedUnderTheirPhotographsAreRight) {
    TitleFixture title;
    WriteTreeFiles(title, 4);
    title.WriteDefinition(kTreeQuizPage);
    const Layout layout = QuizLayout(title);
    std::string script;
    for (int p = 1; p <= 3; ++p)
        script += DragToSlot(layout, p, layout.SlotOf(p));
    const PlayerRun run = RunPlayer(title.Dir(), script + "click 860 510\ndump {dump}\n", kSeed);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_EQ(run.Dump["state"]["QuizAsked"].toInt(), 3);
    EXPECT_EQ(run.Dump["state"]["QuizCorrect"].toInt(), 3);
    EXPECT_EQ(Statistics(run.Dump), "\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0"
                                    "Celkem otázek: 3\r\nSprávných odpovědí: 3");
    for (int p = 1; p <= 3; ++p) {
        const QJsonObject label = ControlsOfLine(run.Dump, kFirstAnswerLine + p - 1).value(0);
        EXPECT_EQ(label["font"]["color"].toString(), "#36b336");
        EXPECT_TRUE(label["handlers"]["down"].toString().isEmpty());
    }
}

TEST(TreeQuizE2E, NamesSwappedOrLeftAsideAreWrong) {
    TitleFixture title;
    WriteTreeFiles(title, 4);
    title.WriteDefinition(kTreeQuizPage);
    const Layout layout = QuizLayout(title);
    // Label 1 to the slot of label 2 and back; label 3 stays where it was.
    const std::string script = DragToSlot(layout, 1, layout.SlotOf(2)) +
                               DragToSlot(layout, 2, layout.SlotOf(1)) +
                               "click 860 510\n"
                               // The evaluation label no longer answers, nor do the names.
                               "click 860 510\n" +
                               DragToSlot(layout, 3, layout.SlotOf(3)) + "dump {dump}\n";
    const PlayerRun run = RunPlayer(title.Dir(), script, kSeed);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_EQ(run.Dump["state"]["QuizAsked"].toInt(), 3);
    EXPECT_EQ(run.Dump["state"]["QuizCorrect"].toInt(), 0);
    for (int p = 1; p <= 3; ++p) {
        const QJsonObject label = ControlsOfLine(run.Dump, kFirstAnswerLine + p - 1).value(0);
        EXPECT_EQ(label["font"]["color"].toString(), "#ff0000");
        EXPECT_TRUE(label["font"]["strikeout"].toBool());
    }
    const QJsonObject third = ControlsOfLine(run.Dump, kFirstAnswerLine + 2).value(0);
    EXPECT_EQ(QPoint(third["left"].toInt() + third["width"].toInt() / 2,
                     third["top"].toInt() + third["height"].toInt() / 2),
              layout.Centre(3))
        << "a judged name can no longer be dragged";
}
