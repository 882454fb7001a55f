// The player writes nothing but what a title's commands name: the whole demo walked (every page
// shown, every object on it clicked, every exercise played, the grid's search run) on a copy of
// the demo, with a home folder, desktop folders and a temporary folder of its own, changes only
// the search log in the title and the copy saved where the save dialog's answer said.
#include "support/PlayerRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRect>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// What the demo generator lays out next to the build.
const char* const kDemoEntries[] = {"bitm", "dokumenty",  "dreviny", "hry",      "media",
                                    "obr",  "otazkovnik", "texty",   "velkeobr", "maxbodu.txt"};

// Every entry below a folder: its kind and, for a file, a digest of its bytes and its time of
// change (a file written again with the same bytes was still written).
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().lexically_relative(root).generic_string();
        if (e.is_symlink()) {
            entries[name] = "link " + fs::read_symlink(e.path()).string();
        } else if (e.is_directory()) {
            entries[name] = "folder";
        } else {
            QFile f(QString::fromStdString(e.path().string()));
            f.open(QIODevice::ReadOnly);
            entries[name] =
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                    .toHex()
                    .toStdString() +
                " " + std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
        }
    }
    return entries;
}

std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
    std::set<std::string> changed;
    for (const auto& [name, digest] : before) {
        const auto it = after.find(name);
        if (it == after.end() || it->second != digest) changed.insert(name);
    }
    for (const auto& [name, digest] : after) {
        if (!before.count(name)) changed.insert(name);
    }
    return changed;
}

// The pages of the title, by the names its definition gives them.
QStringList PageNames(const fs::path& title) {
    QFile f(QString::fromStdString((title / "media" / "defin1.htm").string()));
    f.open(QIODevice::ReadOnly);
    QStringList pages;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int at = line.indexOf("<page pagename=\"");
        if (at < 0) continue;
        const int from = at + 16;
        pages << QString::fromLatin1(line.mid(from, line.indexOf('"', from) - from));
    }
    return pages;
}

} // namespace

TEST(NothingWrittenOutside, TheDemoWalkChangesOnlyTheFilesItsCommandsName) {
    QTemporaryDir sandbox;
    ASSERT_TRUE(sandbox.isValid());
    const fs::path root = sandbox.path().toStdString();
    const fs::path title = root / "titul", home = root / "domov", tmp = root / "tmp";
    fs::create_directories(title);
    for (const char* entry : kDemoEntries) {
        const fs::path from = fs::path(SIBRENA_BINARY_DIR) / entry;
        if (fs::exists(from)) fs::copy(from, title / entry, fs::copy_options::recursive);
    }
    ASSERT_TRUE(fs::exists(title / "media" / "defin1.htm")) << "lay out the demo title first";
    for (const char* folder : {".config", ".cache", ".local/share", ".local/state", "Dokumenty"})
        fs::create_directories(home / folder);
    fs::create_directories(tmp);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    env.insert("XDG_CACHE_HOME", QString::fromStdString((home / ".cache").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
    env.insert("XDG_STATE_HOME", QString::fromStdString((home / ".local/state").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root / "run").string()));
    env.insert("TMPDIR", QString::fromStdString(tmp.string()));

    // First every page's objects, from a dump of each page.
    QTemporaryDir work;
    const QStringList pages = PageNames(title);
    ASSERT_GT(pages.size(), 20);
    std::string listing;
    for (const QString& page : pages)
        listing += "run ns-" + page.toStdString() + "\nadvance 50\ndump " +
                   work.filePath(page + ".json").toStdString() + "\n";
    ASSERT_EQ(RunPlayer(title.string(), listing, {}, env).ExitCode, 0);

    const auto before = Snapshot(root);
    // Then every shown object clicked on its own page (the close button excepted: it ends the
    // run), the exercises played, the search run and the worksheet saved into the home folder.
    std::string script;
    int clicks = 0;
    for (const QString& page : pages) {
        const QJsonObject dump = ReadDumpFile(work.filePath(page + ".json"));
        for (const auto& c : dump["controls"].toArray()) {
            const QJsonObject o = c.toObject();
            if (!o["visible"].toBool() || !o["enabled"].toBool() || o["parent"] != "Form1")
                continue;
            const int x = o["left"].toInt() + o["width"].toInt() / 2;
            const int y = o["top"].toInt() + o["height"].toInt() / 2;
            if (x < 0 || y < 0 || x >= 1024 || y >= 768) continue;
            if (QRect(o["left"].toInt(), o["top"].toInt(), o["width"].toInt(), o["height"].toInt())
                    .contains(1000, 32))
                continue;
            script += "run ns-" + page.toStdString() + "\nclick " + std::to_string(x) + " " +
                      std::to_string(y) + "\nadvance 300\n";
            ++clicks;
        }
    }
    script += "run ns-luzcviceni\nadvance 50\ndrag 740 130 110 330\nrun vyhodnotluz\n"
              "run spravneluz\nadvance 7000\n"
              "run ns-hornicviceni\nadvance 50\ndrag 560 480 280 270\n"
              "run ns-rekysveta\nadvance 50\nrun vyhodnotpangea-0\n"
              "run ns-strednihra\nadvance 50\nrun resenistredni\nrun resenistredni2\n"
              "advance 3000\n"
              "run ns-odkazy\nadvance 20\nanswer " +
              (home / "Dokumenty" / "list.pdf").string() + "\nclick 200 322\nadvance 20\n";
    script += "dump {dump}\n";
    const PlayerRun run = RunPlayer(title.string(), script, {"--seed", "3"}, env);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_GT(clicks, 200);

    // The search log changes only when a trial beats the best layout so far.
    const std::set<std::string> changed = Changed(before, Snapshot(root));
    const std::set<std::string> named = {"titul/maxbodu.txt", "domov/Dokumenty/list.pdf"};
    EXPECT_TRUE(changed.count("domov/Dokumenty/list.pdf"));
    for (const std::string& name : changed)
        EXPECT_TRUE(named.count(name)) << name << " was written";
}
