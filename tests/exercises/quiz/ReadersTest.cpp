// The question file and the tree list: what they read and what they refuse.
#include "exercises/quiz/QuestionFile.h"
#include "exercises/treequiz/TreeList.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <gtest/gtest.h>

namespace {

// Converts each parsed CP1250 entry to UTF-8, so the expected values can be written as UTF-8
// literals.
std::vector<std::string> Utf8(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& s : list)
        out.push_back(Cp1250ToUtf8(s));
    return out;
}

// Encodes the UTF-8 test text to CP1250 before parsing. It also passes the fixed path that the
// refusal test looks for in every message.
QuestionFile ParseQuestions(const std::string& utf8) {
    return ParseQuestionFile(Utf8ToCp1250(utf8), "hry/otazky.txt");
}

// The message of the refusal, or "" when the text was accepted.
template <class Parse> std::string Refusal(Parse parse) {
    // Only SibrenaError is turned into its message. Any other exception escapes and fails the
    // test.
    try {
        parse();
    } catch (const SibrenaError& e) {
        return e.what();
    }
    // For an accepted text the empty string contains neither the path nor the expected part, so
    // both EXPECT_NE checks fail.
    return "";
}

} // namespace

// The header number sets the options per question. The asterisk marking the correct option stays
// in the stored text. QuestionList is flat: each question is followed by its options.
TEST(QuestionFile, ReadsBlocksWithTheMarkKept) {
    const QuestionFile file =
        ParseQuestions("Otazky:3\r\no:Question\r\nv:Buk\r\nv:*Dub\r\nv:Lípa\r\no:konec\r\n");
    EXPECT_EQ(file.OptionsPerQuestion, 3);
    EXPECT_EQ(file.QuestionCount, 1);
    EXPECT_EQ(Utf8(file.QuestionList),
              (std::vector<std::string>{"Question", "Buk", "*Dub", "Lípa"}));
}

TEST(QuestionFile, JoinsContinuationLinesWithoutSeparator) {
    // A question runs to the next v: line, an option to the next v: or o: line; the marks are
    // matched in either case, and the end line may hold more than the end word.
    const QuestionFile file = ParseQuestions("Kviz:2\n"
                                             "o:Co žije \n"
                                             "v řece?\n"
                                             "V:*Pstruh \n"
                                             "obecný\n"
                                             "v:Kos\n"
                                             "O:Druhá\n"
                                             "v:x\n"
                                             "v:*y\n"
                                             "O:KONEC souboru\n"
                                             "ignorováno\n");
    // Continuation text is appended as it stands, so the trailing space in "Co žije " is what
    // keeps the words apart. The line after the end line is not read.
    EXPECT_EQ(file.QuestionCount, 2);
    EXPECT_EQ(
        Utf8(file.QuestionList),
        (std::vector<std::string>{"Co žije v řece?", "*Pstruh obecný", "Kos", "Druhá", "x", "*y"}));
}

TEST(QuestionFile, TheEndIsLookedForOnlyAfterABlock) {
    // The first question may speak of "o:konec"; a line after the options that does ends the file.
    const QuestionFile file = ParseQuestions(
        "Otazky:2\no:Co znamená o:konec?\nv:*Konec\nv:Nic\no:Druhá\nv:a\nv:*b\no:KONEC\n");
    // The first question's "o:konec" is not taken as the end, so the second question is still
    // read.
    EXPECT_EQ(file.QuestionCount, 2);
    EXPECT_EQ(Utf8(file.QuestionList), (std::vector<std::string>{"Co znamená o:konec?", "*Konec",
                                                                 "Nic", "Druhá", "a", "*b"}));
}

// A count that is not a number, or is empty, falls back to 3. A field after the count is ignored
// ("8:navic" gives 8). A last end line without a line end is still found.
TEST(QuestionFile, HeaderCountDefaultsToThree) {
    EXPECT_EQ(ParseQuestions("Otazky:tri\no:Q\nv:a\nv:b\nv:*c\no:konec\n").OptionsPerQuestion, 3);
    EXPECT_EQ(ParseQuestions("Otazky:\no:Q\nv:a\nv:b\nv:*c\no:konec").OptionsPerQuestion, 3);
    EXPECT_EQ(ParseQuestions("Otazky:8:navic\no:Q\nv:a\nv:b\nv:c\nv:d\nv:e\nv:f\nv:g\nv:*h\n"
                             "o:konec\n")
                  .OptionsPerQuestion,
              8);
}

TEST(QuestionFile, RefusesBrokenFilesNamingFileAndLine) {
    const struct {
        const char* text;
        const char* expected; // a part of the message
    } cases[] = {
        {"Otazky 3\no:Q\nv:a\nv:b\nv:*c\no:konec\n", "řádek 1: hlavička"},
        {"", "řádek 1: hlavička"},
        {"Otazky:9\no:Q\nv:a\no:konec\n", "počet možností 9 není mezi 1 a 8"},
        {"Otazky:0\no:konec\n", "počet možností 0"},
        {"Otazky:3\no:Q\nv:a\nv:b\nv:*c\n", "bez řádku „o:konec“"},
        {"Otazky:3\no:Q\nv:a\nv:*b\n", "bez řádku „o:konec“"},
        {"Otazky:3\no:Q\nv:a\nv:*b\no:Další\nv:a\nv:b\nv:c\no:konec\n",
         "řádek 5: otázka má méně než 3 možností"},
        {"Otazky:2\no:Q\nv:a\nv:*b\nv:c\nv:d\no:konec\n", "řádek 5: chybí otázka"},
        {"Otazky:3\no:konec\n", "neobsahuje žádnou otázku"},
    };
    for (const auto& c : cases) {
        const std::string message = Refusal([&] { ParseQuestions(c.text); });
        EXPECT_NE(message.find("hry/otazky.txt"), std::string::npos) << c.text;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
    }
}

// Each line is name:code and fields after the code are dropped. Empty and whitespace-only lines
// are skipped. Names keep their CP1250 bytes.
TEST(TreeList, ReadsNameAndCodeSkippingBlankLines) {
    const std::vector<TreeEntry> trees = ParseTreeList(
        Utf8ToCp1250("Olše lepkavá:olse\r\n\r\nVrba:vrba:navíc\r\nDub letní:dub\r\n  \r\n"),
        "dreviny/seznam.txt");
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(Cp1250ToUtf8(trees[0].Name), "Olše lepkavá");
    EXPECT_EQ(trees[0].Code, "olse");
    EXPECT_EQ(trees[1].Code, "vrba");
    // A raw CP1250 byte is compared, since the name is not converted to UTF-8.
    EXPECT_EQ(trees[2].Name, "Dub letn\xED");
}

// A line without a colon is refused at its line number. Fewer than three trees are refused with
// the count, which is 0 for an empty file.
TEST(TreeList, RefusesLinesWithoutCodeAndListsTooShortForAQuiz) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Olse:olse\nVrba\nDub:dub\nBuk:buk\n", "řádek 2: chybí dvojtečka"},
        {"Olse:olse\nDub:dub\n", "počet stromů je 2, kvíz potřebuje aspoň 3"},
        {"", "počet stromů je 0"},
    };
    for (const auto& c : cases) {
        const std::string message =
            Refusal([&] { ParseTreeList(Utf8ToCp1250(c.text), "dreviny/seznam.txt"); });
        // The message quotes the file name in Czech quotation marks.
        EXPECT_NE(message.find("„dreviny/seznam.txt“"), std::string::npos) << c.text;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
    }
}
