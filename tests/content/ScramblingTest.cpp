/*
 * Tests how title content is scrambled. A name with a picture extension selects the block layout,
 * and any other name selects the byte-offset text layout. Every scrambled result ends with the
 * "<%C#>" marker and unscrambles back to the input. The author side refuses content that the
 * format cannot hold. Definition files are scrambled line by line, with their breaks kept and a
 * leading mark added.
 */
#include "content/Scrambling.h"

#include "TempTitle.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// A picture extension counts anywhere in the path and in any case. "foto.png.txt" and
// "obr.gif/popis.txt" are pictures, but "jpg.txt" is not, because its "jpg" has no dot in front of
// it.
TEST(Scrambling, LayoutIsPickedByExtensionsAnywhereInTheName) {
    const struct {
        const char* name;
        bool picture;
    } cases[] = {
        {"obr/strom.JPG", true},     {"a.jpeg", true},
        {"buffer:sipka.gif", true},  {"x.bmp", true},
        {"foto.png.txt", true},      {"obr.gif/popis.txt", true},
        {"media/defin1.htm", false}, {"otazky.txt", false},
        {"jpg.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPictureName(c.name), c.picture) << c.name;
}

TEST(Scrambling, ContentRoundTripsForBothLayouts) {
    std::string every;
    for (int b = 0; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    // The names cover text, a lower-case picture and an upper-case picture behind a backslash
    // folder. The contents cover all 256 bytes, exactly one picture block, and input that already
    // begins with the marker.
    for (const char* name : {"a.txt", "a.png", "Obr\\A.JPEG"}) {
        for (const std::string& plain :
             {every, std::string(kPictureBlock, 'b'), "<%C#>"s + every}) {
            const std::string scrambled = ScrambleContent(name, plain);
            EXPECT_TRUE(HasScrambleMarker(scrambled));
            // Scrambling must change the bytes at the front, not only append the marker.
            EXPECT_NE(scrambled.substr(0, plain.size()), plain) << name;
            EXPECT_EQ(UnscrambleContent(name, scrambled), plain) << name;
        }
    }
}

TEST(Scrambling, TextBytesMoveByTheOffsetAndPicturesMoveTheirFirstBlock) {
    // Text bytes move up by 4 modulo 256, so 'A' becomes 'E' and 0xFE wraps to 0x02. A picture's
    // first block is zeroed in place and its original bytes go after the tail, in front of the
    // marker.
    EXPECT_EQ(ScrambleContent("a.txt", "AB\xfe"s), "EF\x02<%C#>"s);
    const std::string picture = std::string(kPictureBlock, 'h') + "tail";
    EXPECT_EQ(ScrambleContent("a.gif", picture), std::string(kPictureBlock, '\0') + "tail" +
                                                     std::string(kPictureBlock, 'h') + "<%C#>");
}

// The five-byte marker must fit the working buffer. Text of kWorkingBufferSize - 5 bytes scrambles
// to exactly kWorkingBufferSize and passes, while one more byte fails. A picture shorter than one
// block is refused with its quoted name.
TEST(Scrambling, AuthorSideRefusesWhatTheFormatCannotHold) {
    EXPECT_NE(ErrorOf([] {
                  ScrambleContent("mala.gif", std::string(kPictureBlock - 1, 'g'));
              }).find("„mala.gif“"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] {
                  ScrambleContent("velky.txt", std::string(kWorkingBufferSize - 4, 't'));
              }).find("příliš velký"),
              std::string::npos);
    EXPECT_EQ(
        ErrorOf([] { ScrambleContent("akorat.txt", std::string(kWorkingBufferSize - 5, 't')); }),
        "");
    EXPECT_NE(ErrorOf([] { UnscrambleContent("a.txt", "plain"); }).find("není zašifrovaný"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { UnscrambleContent("a.gif", "short<%C#>"); }).find("poškozený"),
              std::string::npos);
}

TEST(Scrambling, LineUnscramblingUndoesLineScramblingForEveryByte) {
    std::string every;
    for (int b = 0; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    EXPECT_EQ(UnscrambleLine(ScrambleLine(every)), every);
    // The line mapping also shifts bytes by 4: ' ' becomes '$' and '<' becomes '@'.
    EXPECT_EQ(ScrambleLine(" <"), "$@");
}

TEST(Scrambling, DefinitionLinesKeepBreaksAndStartWithTheMark) {
    const std::string plain = "<page pagename=\"a\">\r\n<img>\r</page>\n";
    const std::string scrambled = ScrambleDefinitionLines(plain);
    EXPECT_TRUE(IsLineScrambled(scrambled));
    // The mark "$" is prepended and each line is scrambled on its own. The breaks "\r\n", "\r" and
    // "\n" stay unscrambled, and unscrambling turns the mark into a space.
    EXPECT_EQ(scrambled, "$" + ScrambleLine("<page pagename=\"a\">") + "\r\n" +
                             ScrambleLine("<img>") + "\r" + ScrambleLine("</page>") + "\n");
    EXPECT_EQ(UnscrambleDefinitionLines(scrambled), " " + plain);
    // A file that already begins with a space gets no second one.
    EXPECT_EQ(UnscrambleDefinitionLines(ScrambleDefinitionLines(" " + plain)), " " + plain);
}

TEST(Scrambling, DefinitionLinesRefuseBytesThatWouldBreakLines) {
    const struct {
        std::string plain;
        std::string messagePart;
    } cases[] = {
        {"<a>\r\n<b>\r\n\t<c>", "Řádek 3 obsahuje bajt 0x09 (tabulátor)"},
        {"<a>\r<b \x06>", "Řádek 2 obsahuje bajt 0x06"},
        {"<a \xfc>", "Řádek 1 obsahuje bajt 0xFC"},
        {"<a>\n\n<b>\0"s, "Řádek 3 obsahuje bajt 0x00"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { ScrambleDefinitionLines(c.plain); });
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

} // namespace
