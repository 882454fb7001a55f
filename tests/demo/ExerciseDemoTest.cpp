// The exercise pages of the demo title played through the driver: each opens without a message,
// and a drop, an evaluation and a solution on each change what the dump shows.
#include "support/PlayerRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const std::string kTitle = SIBRENA_BINARY_DIR;

const QJsonObject ImageAt(const QJsonObject& dump, int left, int top) {
    for (const auto& c : dump["controls"].toArray()) {
        const QJsonObject o = c.toObject();
        if (o["id"].toString().startsWith("Images[") && o["left"].toInt() == left &&
            o["top"].toInt() == top)
            return o;
    }
    return {};
}

} // namespace

TEST(ExerciseDemo, EveryExercisePagePlays) {
    QTemporaryDir work;
    auto dump = [&](const char* name) {
        return "dump " + work.filePath(name).toStdString() + "\n";
    };
    // The floodplain: the duck (home 700,100, drawn 3 left) dropped into the river and judged,
    // then the solution; the slots solved; the trout of the upper course dropped into its column;
    // all continents solved; the grid's stored layout and a few search trials.
    std::string script =
        "run ns-cviceni\nadvance 50\n" + dump("menu.json") +
        "run ns-luzcviceni\nadvance 50\n"
        "drag 740 130 110 330\n"
        "run vyhodnotluz\n" +
        dump("luh.json") + "run spravneluz\nadvance 7000\n" + dump("luhreseni.json") +
        "run ns-luzcviceni2\nadvance 50\n"
        "run spravneluz2\nadvance 7000\n" +
        dump("sloty.json") +
        "run ns-hornicviceni\nadvance 50\n"
        "drag 560 480 280 270\n" +
        dump("horni.json") + "run ns-pramencviceni\nadvance 50\n" + dump("pramen.json") +
        "run ns-rekysveta\nadvance 50\nrun vyhodnotpangea-0\n" + dump("reky.json") +
        "run ns-pramenausti\nadvance 50\nrun vyhodnotpangea2-0\n" + dump("tok.json") +
        "run ns-strednihra\nadvance 50\nrun resenistredni\n" + dump("mrizka.json") +
        "run resenistredni2\nadvance 5\n" + "dump {dump}\n";
    const PlayerRun run = RunPlayer(kTitle, script, {"--seed", "5"});
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty())
        << QJsonDocument(run.Dump["messages"].toArray()).toJson().toStdString();
    auto read = [&](const char* name) -> const QJsonObject {
        return ReadDumpFile(work.filePath(name));
    };
    EXPECT_EQ(read("menu.json")["page"]["name"].toString(), "cviceni");

    // The duck lies in the river and is locked there.
    const QJsonObject luh = read("luh.json");
    EXPECT_EQ(ImageAt(luh, 110 - 43, 330 - 30)["handlers"]["down"].toString(), "vyhodnotOnDown");
    // After the solution every specimen is locked.
    int locked = 0;
    for (const auto& c : read("luhreseni.json")["controls"].toArray())
        locked += c.toObject().value("handlers")["down"].toString() == "vyhodnotOnDown";
    EXPECT_EQ(locked, 7);

    const QJsonObject slots = read("sloty.json")["exercises"]["floodplain"].toObject();
    for (const char* slot : {"odp1", "odp2", "odp3", "odp4", "odp5", "odp6"})
        EXPECT_NE(slots["slots"][slot].toInt(), 0) << slot;

    EXPECT_EQ(read("horni.json")["exercises"]["riverDrops"]["solvedLines"].toArray().size(), 1);
    EXPECT_EQ(read("mrizka.json")["exercises"]["relationGrid"]["GridScore"].toInt(), 26);
    EXPECT_EQ(run.Dump["page"]["name"].toString(), "strednihra");
}
