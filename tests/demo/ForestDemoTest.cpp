// The demo's forest storey pages played through the driver: a specimen handed over from the
// palette, placed and judged; the two-view solution with its magnifier; the detail view.
#include "support/PlayerRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const std::string kTitle = SIBRENA_BINARY_DIR;

QJsonObject Views(const QJsonObject& dump) {
    return dump["exercises"]["specimenViews"].toObject();
}

} // namespace

TEST(ForestDemo, PagesPlayWithoutAMessage) {
    const struct {
        const char* what;
        std::string script;
        std::function<void(const QJsonObject&)> check;
    } cases[] = {
        // The oak's palette picture at 560,170 hands the press to its copy (at 558,170), which is
        // dropped with its bottom-left corner on the tree storey and judged right.
        {"the oak goes to the tree storey",
         "click 100 496\nadvance 50\npress 600 210\nmove 300 200\nmove 142 190\n"
         "release 142 190\nrun vyhodnotles\n",
         [](const QJsonObject& d) {
             EXPECT_EQ(d["page"]["name"].toString(), "lesnipatra");
             const QJsonObject verdicts = d["exercises"]["forestStoreys"]["verdicts"].toObject();
             // Every specimen is judged; the three left in the palette are wrong.
             ASSERT_EQ(verdicts.size(), 4);
             EXPECT_TRUE(verdicts.begin()->toBool());
             EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), QJsonValue(true)), 1);
             EXPECT_EQ(Views(d)["handOvers"].toInt(), 1);
         }},
        // After the solution every specimen carries the magnifier; the oak stands at 100,188.
        {"the two-view solution and the magnifier",
         "run ns-lesnipatra2\nadvance 50\nrun spravneles2\nadvance 6245\nclick 140 220\n",
         [](const QJsonObject& d) {
             EXPECT_EQ(d["timers"]["Timer2"]["handler"].toString(), "Timerles2");
             EXPECT_FALSE(d["timers"]["Timer2"]["enabled"].toBool());
             EXPECT_EQ(Views(d)["lastPhotograph"].toString(), "buffer:velkeobr/les/1.jpg");
         }},
        {"the detail view of the oak", "run ns-lesdetail\nadvance 50\nclick 80 150\n",
         [](const QJsonObject& d) {
             EXPECT_EQ(Views(d)["lastPhotograph"].toString(), "buffer:velkeobr/ll1.jpg");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayerRun run =
            RunPlayer(kTitle, "run ns-luzniles\nadvance 50\n" + c.script + "dump {dump}\n");
        ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
        EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty())
            << QJsonDocument(run.Dump["messages"].toArray()).toJson().toStdString();
        c.check(run.Dump);
    }
}
