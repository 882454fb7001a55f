// The relation grid: drops into slots, scoring with the border colours, the stored solution and
// the arrangement search with its log.
#include "../ExerciseFixture.h"
#include "exercises/grid/SearchLog.h"
#include "ui/Random.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kGridX = 100, kGridY = 100;

QPoint SlotCorner(int n) {
    return {kGridX + 80 * ((n - 1) % 5), kGridY + 79 * ((n - 1) / 5)};
}

// 25 slots over the grid, 25 cards at home on the right (card k of class classOf(k)), the three
// relation lists, the stored solution, "sraf" over the grid (black, so borders show) and "skore".
std::string GridPage(const std::array<std::string, 3>& lists, const std::string& solution,
                     const std::function<std::string(int)>& classOf) {
    std::string page = "<page pagename=\"stredni\">\n";
    for (int n = 1; n <= 25; ++n) {
        const QPoint p = SlotCorner(n);
        page += "<img src=\"slot.bmp\" pozice=\"" + std::to_string(p.x()) + "," +
                std::to_string(p.y()) + "\" velikost=\"80,79\" name=\"odp" + std::to_string(n) +
                "\">\n";
    }
    page += "<img src=\"sraf.bmp\" pozice=\"100,100\" name=\"sraf\">\n";
    for (int k = 1; k <= 25; ++k) {
        page += "<img src=\"card.bmp\" pozice=\"" + std::to_string(600 + 15 * k) +
                ",100\" velikost=\"70,70\" name=\"zd" + std::to_string(k) + "\" stredni=\"" +
                classOf(k) + "\" onup=\"vyhodnotstredni\" presouvani=\"on\">\n";
    }
    const char* names[] = {"vztahyzelene", "vztahyzlute", "vztahyhnede"};
    for (int i = 0; i < 3; ++i)
        page += std::string("<seznam name=\"") + names[i] + "\" vztahy=\"" + lists[i] + "\">\n";
    page += "<seznam name=\"reseni\" vztahy=\"" + solution +
            "\">\n"
            "<text pozice=\"600,600\" obsah=\"0\" name=\"skore\">\n"
            "</page>\n";
    return page;
}

// Card k is of class k; green [1–2][7–3], yellow [2–4], brown [1–2][5–6].
const std::array<std::string, 3> kLists = {"[1–2][7–3]", "[2–4]", "[1–2][5–6]"};
// Slots 1, 2, 3 hold cards 1, 2, 4; slots 6, 7 cards 7, 3.
const char* const kSolution = "x-1-2-4-0-0-7-3";

struct GridFixture : ExerciseFixture {
    explicit GridFixture(
        const std::array<std::string, 3>& lists = kLists, const std::string& solution = kSolution,
        std::function<std::string(int)> classOf = [](int k) { return std::to_string(k); }) {
        Picture("slot.bmp", 80, 79, Qt::white);
        Picture("sraf.bmp", 400, 395, Qt::black);
        Picture("card.bmp", 70, 70, Qt::darkCyan);
        Start(GridPage(lists, solution, classOf));
    }
    RelationGrid& Grid() { return MainContext().Room<RelationGrid>(); }
    QColor Hatch(int x, int y) { return PixelOf(*Image("sraf"), x, y); }
    std::string Score() { return dynamic_cast<TLabel*>(Object("skore"))->Caption(); }
    void Drop(int card, int x, int y) {
        const std::string name = "zd" + std::to_string(card);
        CentreAt(*Image(name), x, y);
        RunGuarded([&] { Grid().DropMiddleCourse(MainContext(), Line(name)); });
    }
    std::string Log() {
        QFile f(QString::fromStdString(title.Path("maxbodu.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "(none)";
    }
};

const QColor kGreen(144, 194, 49), kYellow(247, 212, 23), kBrown(193, 130, 92);

} // namespace

TEST(RelationGrid, ScoresNeighboursAndPaintsTheirBorders) {
    GridFixture f;
    f.Run("resenistredni");
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
    EXPECT_EQ(f.Grid().GridScore, 3);
    EXPECT_EQ(f.Score(), "3");
    // Slots 1|2: green and brown, brown wins; 2|3 yellow; 6|7 is [7–3] read the other way.
    EXPECT_EQ(f.Hatch(80, 40), kBrown);
    EXPECT_EQ(f.Hatch(81, 40), kBrown);
    EXPECT_EQ(f.Hatch(77, 40), QColor(Qt::white)); // the white line on the near side
    EXPECT_EQ(f.Hatch(160, 40), kYellow);
    EXPECT_EQ(f.Hatch(80, 120), kGreen);
    // No relation: white, the cells themselves untouched.
    EXPECT_EQ(f.Hatch(240, 40), QColor(Qt::white));
    EXPECT_EQ(f.Hatch(40, 158), QColor(Qt::white));
    EXPECT_EQ(f.Hatch(40, 150), QColor(Qt::black));
    // The cards stand in their slots, 4,3 in from the corner.
    EXPECT_EQ(f.Image("zd7")->Left, SlotCorner(6).x() + 4);
    EXPECT_EQ(f.Image("zd7")->Top, SlotCorner(6).y() + 3);
    EXPECT_EQ(f.Slot14("zd7"), 6);
    EXPECT_EQ(f.Slot14("odp6"), 7);
}

TEST(RelationGrid, EmptyNeighboursScoreOnlyWhenListed) {
    GridFixture f({"[1–2][7–3][0–0]", "[2–4]", "[1–2][5–6]"});
    f.Run("resenistredni");
    EXPECT_EQ(f.Grid().GridScore, 33); // 3 + the 30 pairs of two empty slots
}

TEST(RelationGrid, StoredSolutionSkipsWhatItCannotPlace) {
    // Slot 3 names a card outside 1..25, slot 4 no number, slot 5 card 1 again; no slot 6 on.
    GridFixture f(kLists, "x-1-2-99-abc-1");
    f.Drop(9, SlotCorner(20).x() + 40, SlotCorner(20).y() + 40);
    ASSERT_EQ(f.Slot14("odp20"), 9);
    f.Run("resenistredni");
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
    for (int n : {3, 4, 5, 20})
        EXPECT_EQ(f.Slot14("odp" + std::to_string(n)), 0) << n;
    EXPECT_EQ(f.Slot14("zd9"), 0);
    EXPECT_EQ(f.Image("zd9")->Left, 600 + 15 * 9); // home
    EXPECT_EQ(f.Slot14("zd1"), 1);
    EXPECT_EQ(f.Grid().GridScore, 1);
}

TEST(RelationGrid, CardsSnapIntoFreeSlots) {
    GridFixture f;
    const QPoint s7 = SlotCorner(7);
    f.Drop(5, s7.x() + 80, s7.y() + 79); // the far corner still belongs to slot 7
    EXPECT_EQ(f.Image("zd5")->Left, s7.x() + 4);
    EXPECT_EQ(f.Slot14("odp7"), 5);
    EXPECT_EQ(f.Slot14("zd5"), 7);

    f.Drop(6, s7.x() + 40, s7.y() + 40); // occupied: card 6 stays where it fell
    EXPECT_EQ(f.Slot14("zd6"), 0);
    EXPECT_EQ(f.Image("zd6")->Left, s7.x() + 40 - 35);

    const QPoint s8 = SlotCorner(8);
    f.Drop(5, s8.x() + 40, s8.y() + 40); // from slot 7 to slot 8
    EXPECT_EQ(f.Slot14("odp7"), 0);
    EXPECT_EQ(f.Slot14("odp8"), 5);
    f.Run("vyhodnocenistrednihra");
    EXPECT_EQ(f.Score(), "0");
    f.Drop(6, s7.x() + 40, s7.y() + 40); // [5–6] is brown
    f.Run("vyhodnocenistrednihra");
    EXPECT_EQ(f.Score(), "1");
    EXPECT_EQ(f.Hatch(160, 120), kBrown);
}

TEST(RelationGrid, AClassThatIsNoNumberEndsTheDropWithAMessage) {
    GridFixture f(kLists, kSolution, [](int k) { return k == 4 ? "ctyri" : std::to_string(k); });
    // Outside the grid the class is not read.
    f.Drop(4, 900, 700);
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
    // In a slot the card is placed first, then its class fails to convert.
    f.Drop(4, SlotCorner(1).x() + 40, SlotCorner(1).y() + 40);
    EXPECT_NE(f.Messages().find("ctyri"), std::string::npos) << f.Messages();
    EXPECT_EQ(f.Image("zd4")->Left, SlotCorner(1).x() + 4);
    EXPECT_EQ(f.Slot14("odp1"), 0);
    EXPECT_EQ(f.Slot14("zd4"), 0);
}

TEST(RelationGrid, SearchLogsEveryLayoutAtLeastAsGoodAsTheBest) {
    // All cards of one class related to itself: every layout scores 40.
    GridFixture f({"[1–1]", "", ""}, kSolution, [](int) { return std::string("1"); });
    f.title.Write("maxbodu.txt", "earlier line\r\nno line break");
    SetRandomSeed(7);
    f.Run("resenistredni2");
    EXPECT_TRUE(f.form->SearchTimer.Enabled());
    f.Advance(1);
    f.Advance(1);
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
    EXPECT_TRUE(f.form->SearchTimer.Enabled());
    EXPECT_EQ(f.Grid().BestScore, 40);
    EXPECT_EQ(f.Score(), "40");

    const QStringList lines = QString::fromStdString(f.Log()).split("\r\n");
    ASSERT_EQ(lines.size(), 5) << f.Log(); // two old, two new, and the end after the last break
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_EQ(lines[1], "no line break");
    EXPECT_EQ(lines[4], "");
    for (int i : {2, 3}) {
        ASSERT_TRUE(lines[i].startsWith("bodu:40:  ")) << lines[i].toStdString();
        QStringList numbers = lines[i].mid(10).split('-');
        ASSERT_EQ(numbers.size(), 26);
        EXPECT_EQ(numbers.takeLast(), "");
        std::set<int> seen;
        for (const QString& n : numbers)
            seen.insert(n.toInt());
        EXPECT_EQ(seen.size(), 25u);
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), 25);
    }
    EXPECT_EQ(lines[3].mid(10).toStdString(), f.form->Edit1->Text);
    // The cards are not moved; their slot numbers follow the layout.
    EXPECT_EQ(f.Image("zd1")->Left, 615);
    EXPECT_NE(f.Slot14("zd1"), 0);
    // Only the log and the title's own files: the temporary file is gone.
    EXPECT_EQ(QDir(QString::fromStdString(f.title.Dir())).entryList(QDir::Files).size(), 4)
        << QDir(QString::fromStdString(f.title.Dir()))
               .entryList(QDir::Files)
               .join(' ')
               .toStdString();
}

TEST(RelationGrid, SearchBelowTheFloorLogsNothing) {
    GridFixture f({"", "", ""});
    f.title.Write("maxbodu.txt", "");
    f.Run("resenistredni2");
    f.Advance(1);
    EXPECT_EQ(f.Grid().BestScore, 26);
    EXPECT_EQ(f.Grid().GridScore, 0);
    EXPECT_EQ(f.Log(), "");
    EXPECT_TRUE(f.form->SearchTimer.Enabled());
}

TEST(RelationGrid, AMissingLogIsReportedOnceAndStopsTheSearch) {
    GridFixture f({"[1–1]", "", ""}, kSolution, [](int) { return std::string("1"); });
    f.Run("resenistredni2");
    f.Advance(1);
    f.Advance(5);
    ASSERT_EQ(f.host.Messages.size(), 1u);
    EXPECT_NE(f.Messages().find("maxbodu.txt"), std::string::npos);
    EXPECT_FALSE(f.form->SearchTimer.Enabled());
    EXPECT_EQ(f.Log(), "(none)");
}

TEST(RelationGrid, AWritableLogInAFolderThatIsNotIsStillWritten) {
    // A title on a read-only share with a writable log. The write runs in a child process that
    // is not the superuser, for whom the folder would be writable anyway.
    QTemporaryDir dir;
    const QString log = dir.filePath("maxbodu.txt");
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bodu:30:  earlier\r\nno break");
    }
    ASSERT_EQ(chmod(log.toLocal8Bit().constData(), 0666), 0);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    const QByteArray text = "bodu:30:  earlier\r\nno break\r\nbodu:31:  5-12-3-\r\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(ReplaceKeepingPrefix(log, text, 27).isEmpty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(dir.path().toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"maxbodu.txt"});
}
