#include "document/TagLine.h"

#include "document/Taplikace.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseTagText, FollowsTheLineSyntax) {
    const struct {
        const char* line;
        TagLine expected;
    } cases[] = {
        {R"(<img src="ikonkaurc.gif">)", {"<img", "src=ikonkaurc.gif"}},
        {R"(<img src="ikonkaurc.gif" >)", {"<img", "src=ikonkaurc.gif"}},
        {R"(   <TEXT OBSAH="VYHODNOTIT" Pozice="1,2">)",
         {"<text", "obsah=VYHODNOTIT", "pozice=1,2"}},
        {"<img>", {"<img"}},
        {"<img/>", {"<img/"}},
        {"</page>", {"</page"}},
        {"<text obsah=\"Klikn\xec"
         "te\" name=\"t1\">",
         {"<text",
          "obsah=Klikn\xec"
          "te",
          "name=t1"}},
        {R"(<img src = "ikonkaurc.gif">)", {"<img"}},
        {"text without a tag", {""}},
        {"", {""}},
        {"\t<img src=\"a\">", {""}}, // only spaces are skipped
        // A ">" right before the first blank is not part of the tag.
        {R"(<img> src="a")", {"<img", "src=a"}},
        {"<", {""}},
        // Without a closing quote the value runs to the end of the line minus its last character.
        {R"(<img src="abc)", {"<img", "src=ab"}},
        {R"(<img src=")", {"<img", "src="}},
        // Text between attributes becomes part of the next name; names are lowercased, values not.
        {R"(<img a="1" junk B="Two" a="3">)", {"<img", "a=1", "junk b=Two", "a=3"}},
        {R"(<img a="" b="x y">)", {"<img", "a=", "b=x y"}},
        {"<\xc8"
         "ERV name=\"\xc8"
         "ERVENA\">",
         {"<\xe8"
          "erv",
          "name=\xc8"
          "ERVENA"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTagText(c.line), c.expected) << c.line;
}

TEST(GetAttr, FindsTheFirstAttributeOfANameInAnyCase) {
    Taplikace doc = Taplikace::FromText(
        "<img src=\"a.gif\" NAME=\"Prvni\" name=\"druhy\" prazdny=\"\" x=y z=\"w\">\n<page>");
    EXPECT_EQ(doc.GetAttr(0, "name"), "Prvni");
    EXPECT_EQ(doc.GetAttr(0, "SRC"), "a.gif");
    EXPECT_EQ(doc.GetAttr(0, "prazdny"), "");
    EXPECT_EQ(doc.GetAttr(0, "chybi"), "");
    EXPECT_EQ(doc.GetAttr(0, "x"), "y z=w"); // a name ends at its first "="
    EXPECT_EQ(doc.GetAttr(0, "<img"), "");   // the tag is no attribute
    for (int line : {-1, 2, 1000000})
        EXPECT_EQ(doc.GetAttr(line, "name"), "") << line;
}

} // namespace
