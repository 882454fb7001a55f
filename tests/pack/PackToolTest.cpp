// sibrena-pack as title authors run it, checked against the loader.
#include "content/Scrambling.h"
#include "content/Tbuffik.h"
#include "content/TempTitle.h"
#include "document/Taplikace.h"

#include <QBuffer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Result of one run of the tool; exitCode stays -1 only if Pack never sets it, and errors holds
// the tool's standard error so failures can print it.
struct PackRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the tool with the title folder as working directory, so the relative names in args resolve
// inside the title. If it does not finish within 30 seconds the expectation fails, but the exit
// code and errors are still read and returned.
PackRun Pack(const TempTitle& title, const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(title.Path().string()));
    process.start(SIBRENA_BINARY_DIR "/tools/sibrena-pack/sibrena-pack", args);
    EXPECT_TRUE(process.waitForFinished(30000)) << "sibrena-pack must be built before the tests";
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

// Encodes a 20×10 picture filled with one half-transparent colour as PNG in memory. The alpha of
// 128 is checked after loading, so the scrambled picture must keep its transparency.
std::string Png() {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Lists every entry below the title, directories included, relative to it and sorted. Comparing
// the whole list shows that no temporary or extra file was left.
std::vector<std::string> FilesIn(const TempTitle& title) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(title.Path()))
        names.push_back(std::filesystem::relative(entry.path(), title.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SibrenaPack, ScrambledTitleLoadsAsThePlainOneAndUnscramblesBackExactly) {
    TempTitle title;
    const std::string definition =
        "<page pagename=\"uvod\">\r\n<img src=\"obr/a.png\">\r\n</page>\r\n";
    const std::map<std::string, std::string> plain = {
        {"media/defin1.htm", definition},
        {"obr/a.png", Png()},
        {"texty/popis.txt", "P\xf8\xedli\xb9 \xbelu\xbbou\xe8k\xfd k\xf9\xf2\r\n"},
    };
    for (const auto& [name, bytes] : plain)
        title.Write(name, bytes);

    // Line scrambling runs first and whole-file scrambling on top of it, so unscrambling below has
    // to undo them in the reverse order.
    ASSERT_EQ(Pack(title, {"scramble", "--line-scramble", "media/defin1.htm"}).exitCode, 0);
    const PackRun scrambled =
        Pack(title, {"scramble", "media/defin1.htm", "obr/a.png", "texty/popis.txt"});
    ASSERT_EQ(scrambled.exitCode, 0) << scrambled.errors;
    for (const auto& [name, bytes] : plain)
        EXPECT_TRUE(HasScrambleMarker(title.Read(name))) << name;

    Tbuffik loader(title.Path());
    // A backslash and different letter case still reach texty/popis.txt, as titles name their
    // files.
    loader.LoadContent("Texty\\Popis.TXT");
    EXPECT_EQ(loader.Content.View(), plain.at("texty/popis.txt"));
    loader.LoadPicture("obr/a.png");
    EXPECT_EQ(loader.Png.Image().pixel(5, 5), qRgba(10, 200, 30, 128));
    const Taplikace document(loader, "media\\defin1.htm");
    // The loader drops the CRLF line ends, and the first line keeps a leading space.
    EXPECT_EQ(document.Lines, (std::vector<std::string>{" <page pagename=\"uvod\">",
                                                        "<img src=\"obr/a.png\">", "</page>"}));

    ASSERT_EQ(
        Pack(title, {"unscramble", "media/defin1.htm", "obr/a.png", "texty/popis.txt"}).exitCode,
        0);
    ASSERT_EQ(Pack(title, {"unscramble", "--line-scramble", "media/defin1.htm"}).exitCode, 0);
    // After the full round trip the definition keeps one leading space ahead of the original
    // bytes; the other files come back byte for byte.
    EXPECT_EQ(title.Read("media/defin1.htm"), " " + definition);
    EXPECT_EQ(title.Read("obr/a.png"), plain.at("obr/a.png"));
    EXPECT_EQ(title.Read("texty/popis.txt"), plain.at("texty/popis.txt"));
    EXPECT_EQ(FilesIn(title), (std::vector<std::string>{"media", "media/defin1.htm", "obr",
                                                        "obr/a.png", "texty", "texty/popis.txt"}));
}

// Each case pairs a file the tool must refuse with ok.txt, which the same request can process. The
// run must report the refused file with its reason and leave its bytes as they were, yet still
// change ok.txt.
TEST(SibrenaPack, RefusedFilesStayUntouchedAndTheRestIsDone) {
    const struct {
        QStringList args;
        std::string name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {{"scramble"}, "hotovo.txt", ScrambleContent("hotovo.txt", "x"), "je už zašifrovaný"},
        {{"unscramble"}, "plain.txt", "plain", "není zašifrovaný"},
        {{"scramble"}, "mala.gif", std::string(kPictureBlock - 1, 'g'), "mala.gif"},
        {{"unscramble"}, "poskozena.gif", "GIF<%C#>", "poškozený"},
        {{"scramble", "--line-scramble"}, "tab.htm", "<a>\r\n\t<b>", "Řádek 2"},
        {{"scramble", "--line-scramble"}, "uz.htm", "$@e", "už zašifrovaný po řádcích"},
        {{"unscramble", "--line-scramble"}, "ne.htm", "<a>", "není zašifrovaný po řádcích"},
        {{"scramble", "--line-scramble"},
         "cely.htm",
         ScrambleContent("cely.htm", "<a>"),
         "zašifrovaný celý"},
        {{"--to-cp1250"}, "sipka.txt", "a\r\nšipka → sem\r\n", "řádek 2: znak „→“ (U+2192)"},
        {{"--to-cp1250"}, "cp.txt", "P\xf8\xedli\xb9", "není uložený v UTF-8"},
    };
    for (const auto& c : cases) {
        TempTitle title;
        title.Write(c.name, c.bytes);
        // A file the same request can process, beside the refused one.
        const bool lines = c.args.contains("--line-scramble");
        // Picks input the request accepts: unscrambling needs already scrambled data, line or
        // whole-file to match the options, and conversion needs UTF-8 text, here marked with a
        // BOM.
        std::string good = lines ? "<ok>" : "ok";
        if (c.args[0] == "--to-cp1250") good = "\xEF\xBB\xBFok";
        if (c.args[0] == "unscramble")
            good = lines ? ScrambleDefinitionLines(good) : ScrambleContent("ok.txt", good);
        title.Write("ok.txt", good);
        const PackRun run =
            Pack(title, QStringList(c.args) << QString::fromStdString(c.name) << "ok.txt");
        // Exit code 1 means at least one file was refused while the others were still processed.
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.errors.find(c.name + ": "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
        EXPECT_EQ(title.Read(c.name), c.bytes) << c.name;
        EXPECT_NE(title.Read("ok.txt"), good) << c.name;
        // Only the refused file and ok.txt may remain.
        EXPECT_EQ(FilesIn(title).size(), 2u) << "no temporary file is left behind";
    }
}

TEST(SibrenaPack, ConvertsTextsSavedAsUtf8ToCodePage1250) {
    TempTitle title;
    title.Write("bom.txt", "\xEF\xBB\xBFPříliš žluťoučký kůň\r\n€\r\n");
    title.Write("bez.htm", "<text obsah=\"Čáp\">\n");
    // One file has a BOM and one has none; both count as UTF-8 and are converted in place.
    const PackRun run = Pack(title, {"--to-cp1250", "bom.txt", "bez.htm"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The BOM is dropped and the CRLF line ends stay as they were.
    EXPECT_EQ(title.Read("bom.txt"), "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2\r\n\x80\r\n");
    EXPECT_EQ(title.Read("bez.htm"), "<text obsah=\"\xc8\xe1p\">\n");
    EXPECT_EQ(FilesIn(title).size(), 2u) << "no temporary file is left behind";
}

TEST(SibrenaPack, OutputOptionWritesANewFileAndTakesOneInput) {
    TempTitle title;
    title.Write("a.txt", "abc");
    ASSERT_EQ(Pack(title, {"scramble", "-o", "b.txt", "a.txt"}).exitCode, 0);
    EXPECT_EQ(title.Read("a.txt"), "abc");
    // The scrambled bytes match scrambling under the output name b.txt, and the input a.txt is
    // left unchanged.
    EXPECT_EQ(title.Read("b.txt"), ScrambleContent("b.txt", "abc"));

    // The layout follows the name the scrambled file will be loaded under.
    title.Write("pic.bin", Png());
    ASSERT_EQ(Pack(title, {"scramble", "pic.bin", "-o", "pic.png"}).exitCode, 0);
    // The expected bytes match scrambling under the stem x, so only the .png extension of the
    // output name chooses the layout, not the name of the input.
    EXPECT_EQ(title.Read("pic.png"), ScrambleContent("x.png", Png()));

    const PackRun twoInputs = Pack(title, {"scramble", "-o", "c.txt", "a.txt", "b.txt"});
    // Usage errors exit with 2: -o with more than one input, an unknown command or an unknown
    // option. A missing input file exits with 1 instead.
    EXPECT_EQ(twoInputs.exitCode, 2);
    EXPECT_NE(twoInputs.errors.find("jen s jedním souborem"), std::string::npos);
    EXPECT_EQ(Pack(title, {"shuffle", "a.txt"}).exitCode, 2);
    EXPECT_EQ(Pack(title, {"scramble", "--nonsense", "a.txt"}).exitCode, 2);
    EXPECT_EQ(Pack(title, {"--help"}).exitCode, 0);
    EXPECT_EQ(Pack(title, {"unscramble", "chybi.txt"}).exitCode, 1);
}

} // namespace
