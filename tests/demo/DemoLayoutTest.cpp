// The demo title as the build lays it out next to the player: its definition file refers only
// to files and pages that exist, and the generated pictures, movies and worksheet are valid.
#include "ui/Cp1250.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kTitle = QString(SIBRENA_BINARY_DIR);

QByteArray ReadFile(const QString& name) {
    QFile file(kTitle + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The definition lines as the player sees them: code page 1250, comments cut off.
QStringList DefinitionLines() {
    const QByteArray bytes = ReadFile("media/defin1.htm");
    const QString text = QString::fromStdString(Cp1250ToUtf8(bytes.toStdString()));
    QStringList lines;
    for (QString line : text.split('\n')) {
        const qsizetype comment = line.indexOf("//");
        if (comment >= 0) line.truncate(comment);
        lines << line.trimmed();
    }
    return lines;
}

// Every file of the title by its lowercased name with "/" separators, as the player's
// case-insensitive lookup finds them.
QSet<QString> TitleFiles() {
    QSet<QString> files;
    QDirIterator it(kTitle, QDir::Files, QDirIterator::Subdirectories);
    const QDir root(kTitle);
    while (it.hasNext())
        files << root.relativeFilePath(it.next()).toLower();
    return files;
}

QStringList Captures(const QStringList& lines, const QString& pattern) {
    QStringList found;
    const QRegularExpression re(pattern);
    for (const QString& line : lines) {
        for (auto it = re.globalMatch(line); it.hasNext();)
            found << it.next().captured(1);
    }
    return found;
}

QString ContentName(QString name) {
    return name.replace('\\', '/').toLower();
}

int U16(const QByteArray& b, int at) {
    return uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8);
}

} // namespace

TEST(DemoLayout, DefinitionIsCodePage1250AndReadsAsCzech) {
    const QByteArray bytes = ReadFile("media/defin1.htm");
    ASSERT_FALSE(bytes.isEmpty()) << "no demo title in " << kTitle.toStdString();
    // UTF-8 would encode "ř" as C5 99; code page 1250 has it as the single byte F8.
    EXPECT_FALSE(bytes.contains("\xC5\x99"));
    EXPECT_TRUE(DefinitionLines().join('\n').contains(QString::fromUtf8("Řeka")));
}

TEST(DemoLayout, EveryReferencedFileAndPageExists) {
    const QStringList lines = DefinitionLines();
    const QSet<QString> files = TitleFiles();
    const QStringList names = Captures(lines, R"(\bsrc="([^"]+)\")") +
                              Captures(lines, R"(="(?:zf|spustifile|ulozfile)-([^"-]+)\")");
    ASSERT_GT(names.size(), 50);
    for (const QString& name : names) {
        EXPECT_TRUE(files.contains(ContentName(name))) << name.toStdString();
    }

    QSet<QString> pages;
    for (const QString& line : lines) {
        if (line.startsWith("<page "))
            pages << Captures({line}, R"(pagename="([^"]+)\")")[0].toLower();
    }
    ASSERT_GE(pages.size(), 10);
    const QStringList targets = Captures(lines, R"(="(?:ns|panelon|paneloff)-([^"-]+)\")") +
                                Captures(lines, R"(<vlozstranu pagename="([^"]+)\")");
    for (const QString& target : targets) {
        EXPECT_TRUE(pages.contains(target.toLower())) << target.toStdString();
    }
    // Objects are found by the fragment name="x", which also matches pagename="x": an object
    // named like a page would be shadowed by that page's line.
    for (const QString& name : Captures(lines, R"(\bname="([^"]+)\")")) {
        EXPECT_FALSE(pages.contains(name.toLower())) << name.toStdString();
    }
}

TEST(DemoLayout, MoviesHaveTheirStageRateAndFramesInTheHeader) {
    const struct {
        const char* name;
        char signature;
        int width, height, rate, frames;
        int sounds; // DefineSound tags: each movie has sounds of its own
    } movies[] = {{"media/film.swf", 'C', 640, 360, 25, 520, 2},
                  {"media/kapka.swf", 'F', 120, 120, 12, 24, 1}};
    for (const auto& movie : movies) {
        SCOPED_TRACE(movie.name);
        const QByteArray file = ReadFile(movie.name);
        ASSERT_GT(file.size(), 8);
        EXPECT_EQ(file[0], movie.signature);
        EXPECT_EQ(file.mid(1, 2), "WS");
        const uint32_t length = uint8_t(file[4]) | uint8_t(file[5]) << 8 | uint8_t(file[6]) << 16 |
                                uint32_t(uint8_t(file[7])) << 24;
        // A compressed movie keeps its first eight bytes plain and deflates the rest.
        QByteArray body = file.mid(8);
        if (movie.signature == 'C') {
            QByteArray sized(4, '\0');
            for (int i = 0; i < 4; ++i)
                sized[i] = char(length >> (24 - 8 * i));
            body = qUncompress(sized + body);
        }
        ASSERT_EQ(8 + body.size(), qsizetype(length));
        // The stage rectangle: five bits of field width, then four signed fields in twips.
        const int bits = uint8_t(body[0]) >> 3;
        auto field = [&](int index) {
            int value = 0;
            for (int i = 0; i < bits; ++i) {
                const int bit = 5 + index * bits + i;
                value = (value << 1) | ((uint8_t(body[bit / 8]) >> (7 - bit % 8)) & 1);
            }
            return value;
        };
        EXPECT_EQ(field(1) / 20, movie.width);
        EXPECT_EQ(field(3) / 20, movie.height);
        const int rectBytes = (5 + 4 * bits + 7) / 8;
        EXPECT_EQ(U16(body, rectBytes), movie.rate * 256);
        EXPECT_EQ(U16(body, rectBytes + 2), movie.frames);
        // Walk the tags: as many ShowFrame tags as the header promises, then End.
        int at = rectBytes + 4;
        int shown = 0, sounds = 0;
        int code = -1;
        while (at + 2 <= body.size() && code != 0) {
            const int header = U16(body, at);
            code = header >> 6;
            int size = header & 0x3f;
            at += 2;
            if (size == 0x3f) {
                size = U16(body, at) | U16(body, at + 2) << 16;
                at += 4;
            }
            at += size;
            shown += code == 1;
            sounds += code == 14;
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(at, body.size());
        EXPECT_EQ(shown, movie.frames);
        EXPECT_EQ(sounds, movie.sounds);
    }
}

TEST(DemoLayout, PicturesDecodeInEveryFormat) {
    // Files that the build stores scrambled are left out: their first bytes are not a picture.
    const struct {
        const char* name;
        int width, height, frames;
        bool alpha;
    } pictures[] = {
        {"obr/hornitok/skorec.gif", 200, 180, 6, true},
        {"obr/hornitok/vazka.gif", 260, 180, 4, true},
        {"obr/ovladani/odrazka.gif", 14, 18, 1, true},
        {"obr/pramen/stud5.png", 300, 260, 1, true},
        {"obr/stredni/klic.bmp", 620, 420, 1, false},
        {"obr/pozadi/pramen.jpg", 1024, 768, 1, false},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        QImageReader reader(kTitle + "/" + picture.name);
        ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
        EXPECT_EQ(reader.size(), QSize(picture.width, picture.height));
        EXPECT_EQ(reader.imageCount(), picture.frames);
        const QImage first = reader.read();
        ASSERT_FALSE(first.isNull());
        // The corner of every sprite with alpha is see-through; opaque files have no alpha.
        EXPECT_EQ(first.hasAlphaChannel(), picture.alpha);
        if (picture.alpha) {
            EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
        }
    }
}

TEST(DemoLayout, WorksheetIsAPdfDocument) {
    const QByteArray pdf = ReadFile("dokumenty/reka.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}
