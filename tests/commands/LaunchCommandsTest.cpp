// Web addresses and title files handed to the desktop, and copies saved through the dialog.
#include "PlayerFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so the comparisons below see exactly what was copied.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the bytes unchanged, replacing any existing file.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

struct LaunchFixture : PlayerFixture {
    LaunchFixture() {
        title.Write("doc/Navod.pdf", "%PDF navod", true);
        title.Write("doc/a", "a", true);
        Start("<page pagename=\"p\">\n</page>\n");
    }
    // The exact message the player must show for each failed copy.
    const std::string kFailure = "Soubor se bohužel nepodařilo zkopírovat.";
};

} // namespace

TEST(Launch, TargetsHandedToTheDesktop) {
    struct Case {
        const char* command;
        const char* opened; // relative to the title folder for files; "" for nothing
        bool message;
    };
    // A dash ends an argument, so a-b keeps only a. A file name with backslashes and any case
    // opens the file as the folder spells it. A missing file opens nothing and shows no message,
    // while a path that leaves the title is refused with one message.
    const Case cases[] = {
        {"spusti-www.example.cz/stranka", "http://www.example.cz/stranka", false},
        {"spusti-www.example.cz/a-b", "http://www.example.cz/a", false},
        {"spusti", "", false},
        {"spustifile-doc\\NAVOD.PDF", "doc/Navod.pdf", false},
        {"spustifile-doc\\a-b.pdf", "doc/a", false},
        {"spustifile-doc/chybi.pdf", "", false},
        {"spustifile-..\\..\\etc\\passwd", "", true}, // outside the title: refused with a reason
        {"spustifile-/etc/passwd", "", true},
        {"spustifile", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        LaunchFixture f;
        f.Run(c.command);
        std::string expected = c.opened;
        // Web addresses are compared as given, while file targets are first joined to the title
        // folder; rfind at position 0 tests only the prefix.
        if (!expected.empty() && expected.rfind("http", 0) != 0)
            expected = (fs::path(f.title.Dir()) / expected).string();
        if (expected.empty())
            EXPECT_TRUE(f.host.Opened.empty());
        else
            EXPECT_EQ(f.host.Opened, std::vector<std::string>{expected});
        EXPECT_EQ(f.host.Messages.size(), c.message ? 1u : 0u);
        // Whatever the outcome, the panel is enabled again and the cursor is back to the default.
        EXPECT_TRUE(f.form->Panel1->Enabled);
        EXPECT_EQ(f.form->Cursor, TCursor::crDefault);
    }
}

TEST(Launch, SavedCopies) {
    LaunchFixture f;
    const fs::path out = fs::path(f.title.Dir()) / "ven";
    // adresar holds a subfolder, so a copy cannot replace it, and stary.pdf has other content to
    // be overwritten.
    fs::create_directories(out);
    WriteFile(out / "stary.pdf", "puvodni");
    fs::create_directories(out / "adresar" / "uvnitr");

    struct Step {
        const char* command;
        std::optional<std::string> answer; // nothing: the dialog is cancelled
        bool failure;
    };
    const Step steps[] = {
        {"ulozfile-doc\\navod.pdf", (out / "kopie.pdf").string(), false},
        {"ulozfile-doc\\navod.pdf", (out / "stary.pdf").string(), false}, // replaced
        {"ulozfile-doc\\navod.pdf", std::nullopt, false},
        {"ulozfile-doc\\chybi.pdf", (out / "kopie.pdf").string(), true},
        {"ulozfile-doc\\navod.pdf", (out / "nic" / "x.pdf").string(), true}, // no such folder
        {"ulozfile-doc\\navod.pdf", (out / "adresar").string(), true},       // cannot be replaced
        // bytes that are no UTF-8 text would be written under another name
        {"ulozfile-doc\\navod.pdf", (out / "ml\x99ha.pdf").string(), true},
        {"ulozfile-doc\\navod.pdf", (out / std::string("ml\0ha.pdf", 9)).string(), true},
    };
    std::size_t messages = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        // Each answer is queued before its command, so the dialog of that step takes it; an empty
        // optional stands for cancelling.
        f.host.SaveAnswers.push_back(s.answer);
        f.Run(s.command);
        // Each failing step adds exactly one message and the others none, so the count must follow
        // the failures step by step.
        messages += s.failure;
        ASSERT_EQ(f.host.Messages.size(), messages);
        if (s.failure) {
            EXPECT_EQ(f.host.Messages.back(), f.kFailure);
        }
    }
    EXPECT_EQ(ReadFile(out / "kopie.pdf"), "%PDF navod"); // a failed copy left it as it was
    EXPECT_EQ(ReadFile(out / "stary.pdf"), "%PDF navod");
    EXPECT_FALSE(fs::exists(out / "nic"));
    EXPECT_TRUE(fs::exists(out / "adresar" / "uvnitr"));
    // Only kopie.pdf, stary.pdf and adresar remain in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3)
        << "no temporary files left behind";

    // There is one dialog per step, including the cancelled one and the one whose source is
    // missing.
    ASSERT_EQ(f.host.SaveDialogsShown.size(), 8u);
    // Filter, index, extension and proposed name are checked on the first step's dialog.
    const SaveDialogOptions& options = f.host.SaveDialogsShown[0];
    EXPECT_EQ(options.Filter, "*.pdf|*.pdf|*.*|*.*");
    EXPECT_EQ(options.FilterIndex, 0);
    EXPECT_EQ(options.DefaultExt, "pdf");
    // The dialog proposes the file's own name, as the folder spells it; a missing file has none.
    EXPECT_EQ(options.FileName, "Navod.pdf");
    EXPECT_EQ(f.host.SaveDialogsShown[3].FileName, "");
}

TEST(Launch, SavingIsRefusedOutsideTheTitleAndWithoutAName) {
    LaunchFixture f;
    // Each command has an answer queued, yet no dialog may open. A name outside the title is
    // refused with one message, and a missing name is refused without any.
    for (const char* command : {"ulozfile-..\\mimo.pdf", "ulozfile"}) {
        f.host.SaveAnswers.push_back((fs::path(f.title.Dir()) / "x.pdf").string());
        f.Run(command);
    }
    EXPECT_TRUE(f.host.SaveDialogsShown.empty());
    EXPECT_EQ(f.host.Messages.size(), 1u); // the refused name
}
