// A corpus of broken titles, one small title per kind of fault, each made here rather than kept
// as files. For each the player walks every page and clicks every object (a crash, a hang or a
// sanitizer report fails the run), says in a message what it cannot go on with, and the
// authoring check names the fault.
#include "TitleWalk.h"
#include "check/ElementRules.h"
#include "check/TitleCheck.h"
#include "exercises/ExerciseTable.h"
#include "page/BuildPage.h"
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// The pictures of every format the player reads, each whole, cut in half and as noise.
const char* const kFormats[] = {"bmp", "jpg", "gif", "png"};

std::string WholePicture(const std::string& format) {
    if (format == "gif")
        return MakeGif({Quadrants(12, 8, Qt::red, Qt::blue), Solid(12, 8, Qt::green)}, 100);
    return Encoded(Pattern(12, 8), format == "jpg" ? "JPEG" : format.c_str());
}

std::string Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// One page per picture, so that each one's fault stops only its own page; every picture is also
// a page background and clickable, and the GIFs animate.
void BrokenPictures(TitleFixture& t) {
    std::string definition;
    for (const std::string format : kFormats) {
        const std::string whole = WholePicture(format);
        const std::string pictures[][2] = {
            {"pul", whole.substr(0, whole.size() / 2)},
            {"sum", Noise(200, static_cast<unsigned>(whole.size()))},
            {"hlavicka", whole.substr(0, 8) + Noise(64, 7)},
            {"prazdny", ""},
        };
        for (const auto& [kind, bytes] : pictures) {
            const std::string name = "obr/" + kind + "." + format;
            t.Write(name, bytes, true);
            definition += "<page pagename=\"" + kind + format + "\">\n<img src=\"" + name +
                          "\" gif=\"ano\" onclick=\"zf-" + name + "\">\n</page>\n";
            definition += "<page pagename=\"pozadi" + kind + format + "\" src=\"" + name +
                          "\">\n<text obsah=\"x\" onclick=\"ns-" + kind + format + "\">\n</page>\n";
        }
    }
    t.WriteDefinition(definition);
}

// Noise without NUL bytes (a NUL ends the text: a title of its own below).
std::string NoiseWithoutNul(std::size_t size, unsigned seed) {
    std::string bytes = Noise(size, seed);
    std::replace(bytes.begin(), bytes.end(), '\0', '\x01');
    return bytes;
}

void DefinitionWithBinaryBytes(TitleFixture& t) {
    // Lines of noise, then a page whose attribute values hold control bytes.
    t.Write("media/defin1.htm",
            NoiseWithoutNul(4000, 1) +
                "\n<page pagename=\"a\">\n<text obsah=\"\x01\x02\x1b[31m\x7f\xff\" "
                "pozice=\"1\x03,2\" onclick=\"ns-a\">\n" +
                NoiseWithoutNul(300, 2) + "\n</page>\n",
            true);
}

void DefinitionWithNulBytes(TitleFixture& t) {
    using namespace std::string_literals;
    // The text ends at the first of them: page b is left open, its picture half named.
    t.Write("media/defin1.htm",
            "<page pagename=\"a\">\n<text obsah=\"a\" onclick=\"ns-b\">\n</page>\n"
            "<page pagename=\"b\">\n<img src=\"obr/a.bmp\0.gif\" onclick=\"ns-a\">\n"
            "\0\0\0\n</page>\n"s,
            true);
    t.WriteImage("obr/a.bmp", Solid(4, 4, Qt::blue), "BMP");
}

// A caption, a name and a comment a megabyte long each.
void LinesOfAMegabyte(TitleFixture& t) {
    const std::string mega(1 << 20, 'a');
    std::string words;
    for (int k = 0; k < (1 << 20) / 8; ++k)
        words += "slovo a ";
    t.WriteDefinition("<page pagename=\"a\">\n<text obsah=\"" + words +
                      "\" pozice=\"10,10\" velikost=\"300,200\">\n<textjst obsah=\"" + words +
                      "\" pozice=\"10,300\" velikost=\"300,200\">\n<img src=\"" + mega +
                      ".bmp\" onclick=\"ns-" + mega + "\">\n// " + mega + "\n</page>\n");
}

void HundredThousandPages(TitleFixture& t) {
    std::string definition;
    definition.reserve(100'000 * 48);
    for (int p = 1; p <= 100'000; ++p) {
        const std::string n = std::to_string(p);
        definition += "<page pagename=\"s" + n + "\">\n<text obsah=\"" + n + "\" onclick=\"ns-s" +
                      std::to_string(p % 100'000 + 1) + "\">\n</page>\n";
    }
    t.WriteDefinition(definition);
}

void InclusionCycles(TitleFixture& t) {
    t.WriteDefinition(
        "<page pagename=\"a\">\n<vlozstranu pagename=\"a\">\n<text obsah=\"a\">\n"
        "</page>\n"
        "<page pagename=\"b\">\n<vlozstranu pagename=\"a\">\n"
        "<vlozstranu pagename=\"c\">\n</page>\n"
        "<page pagename=\"c\">\n<vlozstranu pagename=\"b\">\n"
        "<vlozstranu pagename=\"c\">\n<text obsah=\"c\" onclick=\"ns-b\">\n</page>\n");
}

// Every game whose data file is missing, and then malformed, each on its own page.
void GamesWithBrokenDataFiles(TitleFixture& t) {
    t.WriteImage("obr/a.bmp", Solid(40, 30, Qt::green), "BMP");
    t.Write("hry/zlomeny.txt", "Otazky:x\no:\nv:\n");
    t.Write("hry/zlomeny.lst", "\n\n\n");
    t.Write("hry/stromy.txt", "jen jeden strom\n:\n::\n");
    t.Write("hry/spoj.txt", "1:a:x,y:\n2:b:1,2:99,-1\n:::\n");
    const std::string games[][2] = {
        {"<otazky src=\"{f}.txt\">\n<spusti prikaz=\"zacatekotazek\">",
         "<text name=\"otazka\" obsah=\"?\" onclick=\"novaotazka\">\n<text name=\"volba1\" "
         "obsah=\"1\" onclick=\"volba-1\">"},
        {"<kvizstromy src=\"{t}.txt\">",
         "<img src=\"obr/a.bmp\" name=\"strom1\">\n<text name=\"odpoved1\" obsah=\"\">\n<text "
         "obsah=\"v\" onclick=\"vyhodnotkvizstromu\">"},
        {"<puzzle src=\"{f}.lst\" pozice=\"10,10\" velikost=\"300,200\" onclick=\"nic\">\n"
         "<puzzlevstup pozice=\"400,10\" velikost=\"100,300\">",
         "<img src=\"obr/a.bmp\" onclick=\"startpuzzle-3x2\">"},
        {"<odkryvacka src=\"{f}.lst\" pozice=\"10,10\" velikost=\"300,200\" onclick=\"nic\">",
         "<text obsah=\"r\" onclick=\"ramecekupuzzle\">"},
        {"<odkryvackastara src=\"{f}.lst\" pozice=\"10,10\" velikost=\"300,200\">", ""},
        {"<img src=\"obr/a.bmp\" name=\"plocha\" pozice=\"0,0\">\n<img src=\"obr/a.bmp\" "
         "name=\"platno\" pozice=\"50,50\">\n<spojovani src=\"{s}.txt\" namearea1=\"plocha\" "
         "namearea0=\"platno\">",
         "<text obsah=\"r\" onclick=\"spravnepropojeni\">"},
    };
    std::string definition;
    int page = 0;
    for (const auto& [game, controls] : games) {
        for (const char* file : {"chybi", "zlomeny"}) {
            std::string line = game;
            for (const char* key : {"{f}", "{t}", "{s}"}) {
                const std::string stem = std::string(file) == "chybi" ? "hry/chybi"
                                         : std::string(key) == "{t}"  ? "hry/stromy"
                                         : std::string(key) == "{s}"  ? "hry/spoj"
                                                                      : "hry/zlomeny";
                for (std::size_t at; (at = line.find(key)) != std::string::npos;)
                    line.replace(at, 3, stem);
            }
            definition += "<page pagename=\"hra" + std::to_string(++page) + "\">\n" + controls +
                          "\n" + line + "\n</page>\n";
        }
    }
    t.WriteDefinition(definition);
}

// Every numeric attribute of every element at the 32-bit limits, both ways.
void NumbersAtTheLimits(TitleFixture& t) {
    t.WriteImage("obr/a.bmp", Solid(4, 4, Qt::blue), "BMP");
    t.Write("texty/a.txt", "text");
    t.Write("media/a.swf", MakeSwf(20, 20, 12, 3), true);
    std::vector<std::string_view> tags;
    for (const ElementRow& row : PageElementRows())
        tags.push_back(row.tag);
    for (const ElementRow& row : ExerciseElementRows())
        tags.push_back(row.tag);
    std::string definition;
    for (const char* limit : {"2147483647", "-2147483648", "4294967296"}) {
        definition += "<page pagename=\"p" + std::string(limit) + "\">\n";
        for (const std::string_view tag : tags) {
            const check::AttributeRules* rules = check::RulesOf(tag);
            if (!rules || tag == "<page") continue;
            std::string line(tag);
            bool games = false;
            for (const auto& [name, rule] : *rules) {
                const std::string l = limit;
                std::string value;
                switch (rule.Kind) {
                case check::ValueKind::Integer:
                    value = l;
                    break;
                case check::ValueKind::Pair:
                    value = l + "," + l;
                    break;
                case check::ValueKind::Numbers:
                    value = l + "," + l + "," + l + "," + l;
                    break;
                case check::ValueKind::Frame:
                    value = "#FF0000-" + l;
                    break;
                case check::ValueKind::Colour:
                    value = l;
                    break;
                case check::ValueKind::Picture:
                    value = "obr/a.bmp";
                    break;
                case check::ValueKind::TextFile:
                    value = "texty/a.txt";
                    break;
                case check::ValueKind::Movie:
                    value = "media/a.swf";
                    break;
                case check::ValueKind::PictureNumber:
                    value = l;
                    break;
                case check::ValueKind::DataFile:
                    games = true; // the games with broken files have a title of their own
                    break;
                default:
                    break;
                }
                if (!value.empty()) line += " " + name + "=\"" + value + "\"";
            }
            if (!games) definition += line + ">\n";
        }
        definition += "<text obsah=\"x\" onclick=\"ns-p" + std::string(limit) + "\">\n</page>\n";
    }
    t.WriteDefinition(definition);
}

// Names that climb out of the title folder: "..", absolute paths, and links that lead outside.
void NamesOutsideTheTitle(TitleFixture& t) {
    const std::filesystem::path outside =
        std::filesystem::path(t.Dir()).parent_path() /
        (std::filesystem::path(t.Dir()).filename().string() + "-venku");
    std::filesystem::create_directories(outside);
    const QImage picture = Solid(4, 4, Qt::red);
    picture.save(QString::fromStdString((outside / "a.bmp").string()), "BMP");
    std::filesystem::create_directories(t.Dir() + "/obr");
    std::filesystem::create_symlink(outside / "a.bmp", t.Dir() + "/obr/odkaz.bmp");
    std::filesystem::create_directory_symlink(outside, t.Dir() + "/venku");
    const std::string escapes[] = {"../" + outside.filename().string() + "/a.bmp",
                                   "obr\\..\\..\\" + outside.filename().string() + "\\a.bmp",
                                   (outside / "a.bmp").string(),
                                   "obr/odkaz.bmp",
                                   "venku/a.bmp",
                                   "buffer:../a.bmp"};
    std::string definition;
    int page = 0;
    for (const std::string& name : escapes) {
        definition += "<page pagename=\"s" + std::to_string(++page) + "\">\n<img src=\"" + name +
                      "\" onclick=\"zf-" + name + "\">\n<text obsah=\"t\" src=\"" + name +
                      "\">\n<text obsah=\"f\" onclick=\"spustifile-" + name +
                      "\">\n<text obsah=\"u\" onclick=\"ulozfile-" + name + "\">\n</page>\n";
    }
    t.WriteDefinition(definition);
}

struct BrokenTitle {
    const char* name;
    void (*write)(TitleFixture&);
    // A part of a finding of the check that names the fault; nullptr where the check is not
    // asked to say anything yet.
    const char* finding;
    // Whether the player has to say something in a message box.
    bool message;
    // Why the case is skipped for now, naming the fault it finds; nullptr when it runs.
    const char* disabledBecause = nullptr;
};

const BrokenTitle kBrokenTitles[] = {
    {"Pictures", BrokenPictures, "cannot be decoded", true},
    {"BinaryBytes", DefinitionWithBinaryBytes, "control bytes", false},
    {"NulBytes", DefinitionWithNulBytes, "NUL byte ends the text", false},
    {"LinesOfAMegabyte", LinesOfAMegabyte, "bytes long", true},
    {"HundredThousandPages", HundredThousandPages, "Překročen max. počet stran", true},
    {"InclusionCycles", InclusionCycles, "se vkládá sama do sebe", true},
    {"GameDataFiles", GamesWithBrokenDataFiles, "cannot be read", true},
    // Numbers at the 32-bit limits are well-formed integers: the check has nothing to say.
    {"NumbersAtTheLimits", NumbersAtTheLimits, nullptr, false},
    {"NamesOutside", NamesOutsideTheTitle, "vede mimo složku titulu", true},
};

class BrokenTitles : public testing::TestWithParam<BrokenTitle> {};

TEST_P(BrokenTitles, PlayerWalksThemAndTheCheckNamesTheFault) {
    const BrokenTitle& broken = GetParam();
    if (broken.disabledBecause) GTEST_SKIP() << broken.disabledBecause;
    TitleFixture title;
    broken.write(title);

    const WalkReport walk = WalkTitle(title.Dir());
    EXPECT_GE(walk.Pages, 1);
    if (broken.message) {
        EXPECT_FALSE(walk.Messages.empty());
    }
    // Messages name what is at fault without repeating a megabyte of it.
    for (const std::string& message : walk.Messages)
        EXPECT_LT(message.size(), 2000u) << message.substr(0, 300);

    const std::vector<check::Finding> findings = check::CheckTitle(title.Dir());
    std::string all;
    for (const check::Finding& f : findings)
        all += check::FindingLine(f).substr(0, 300) + "\n";
    if (broken.finding) {
        EXPECT_NE(all.find(broken.finding), std::string::npos) << all;
    }
    std::error_code ec;
    std::filesystem::remove_all(title.Dir() + "-venku", ec);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BrokenTitles, testing::ValuesIn(kBrokenTitles),
                         [](const testing::TestParamInfo<BrokenTitle>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
