// Arbitrary bytes as the answer of the save dialog that `ulozfile` opens, through the command
// as a title runs it. The answers are kept inside a scratch folder (a leading "/" is dropped and
// answers that climb out with ".." are skipped), because every answer is written to. Either the
// copy is where the answer says, whole, or the player says it failed; no temporary file is ever
// left behind. Crashes, sanitizer reports and silent failures are findings.
#include "commands/RunCommand.h"
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/HeadlessHost.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kDocument = "%PDF-1.4 a worksheet\n";

struct Sandbox {
    fs::path root;
    fs::path out; // where answers point
    HeadlessHost host;
    std::unique_ptr<TForm1> form;
};
Sandbox* g_box = nullptr;

void Check(bool invariant) {
    if (!invariant) std::abort();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below a folder, folders included.
std::size_t CountEntries(const fs::path& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static Sandbox box;
    g_box = &box;
    char pattern[] = "/tmp/sibrena-fuzz-answer-XXXXXX";
    Check(mkdtemp(pattern) != nullptr);
    box.root = pattern;
    box.out = box.root / "out";
    const fs::path title = box.root / "title";
    WriteFile(title / "media" / "defin1.htm", "<page pagename=\"p\">\n</page>\n");
    WriteFile(title / "dokumenty" / "list.pdf", kDocument);
    Clock::Instance().UseVirtual();
    box.host.EchoMessages = false;
    SetWindowHost(&box.host);
    AppDir = title.string() + "/";
    box.form = std::make_unique<TForm1>();
    Check(RunGuarded([] { g_box->form->FormCreate(); }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sandbox& box = *g_box;
    std::string answer(reinterpret_cast<const char*>(data), size);
    // Answers stay below the scratch folder: they would overwrite any file they name.
    answer.erase(0, answer.find_first_not_of('/'));
    for (const auto& part : fs::path(answer))
        if (part == "..") return 0;
    const fs::path destination = box.out / answer;

    std::error_code ec;
    fs::remove_all(box.out, ec);
    fs::create_directories(box.out);
    box.host.Messages.clear();
    box.host.SaveAnswers = {destination.string()};
    RunGuarded([] { RunCommand(g_box->form->Context, "ulozfile-dokumenty\\list.pdf", -1); });

    const bool failed = !box.host.Messages.empty();
    Check(box.host.SaveAnswers.empty()); // the dialog was asked
    // No file name holds a NUL byte: writing to the name cut short there is a different file.
    if (answer.find('\0') != std::string::npos) Check(failed);
    if (!failed) {
        // The copy is where the answer says and nothing else was made.
        Check(ReadFile(destination) == kDocument);
    }
    // Nothing but the copy and the folders the answer names already existed: none did.
    Check(CountEntries(box.out) == (failed ? 0u : 1u));
    return 0;
}
