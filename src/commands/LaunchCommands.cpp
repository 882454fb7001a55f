// Handing web addresses and title files to the desktop, and saving a copy of a title file where
// the user chooses. Targets go to the desktop as they are, never through a shell command line;
// file names are confined to the title folder like every content name.
#include "commands/CommandFamilies.h"
#include "commands/FileCopy.h"
#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/AuthorWarnings.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"

namespace {

// Opening may take the desktop a while: the viewer panel is kept from clicks and the window shows
// the hourglass meanwhile.
void OpenWithDesktop(TForm1& form, const std::string& targetUtf8, bool isUrl) {
    form.Panel1->Enabled = false;
    form.Cursor = TCursor::crHourGlass;
    struct Restore {
        TForm1& form;
        ~Restore() {
            form.Panel1->Enabled = true;
            form.Cursor = TCursor::crDefault;
        }
    } restore{form};
    OpenExternal(targetUtf8, isUrl);
}

void Spusti(CommandRun& run) {
    if (run.Field(1).empty()) return;
    OpenWithDesktop(run.Ctx.Form(), "http://" + Cp1250ToUtf8(run.Field(1)), true);
}

// A title file as the resolver finds it; names that would leave the title folder are refused
// with an error, and a missing file opens nothing (the desktop would not open it either).
void Spustifile(CommandRun& run) {
    if (run.Field(1).empty()) return;
    const auto file = run.Ctx.Content().Resolver().Find(run.Field(1));
    if (!file) {
        WarnAuthor(run.Ctx.Doc(), run.Line,
                   "file " + QuotedForAuthor(run.Field(1)) + " does not exist");
        return;
    }
    OpenWithDesktop(run.Ctx.Form(), file->string(), false);
}

void Ulozfile(CommandRun& run) {
    if (run.Field(1).empty()) return;
    // Refuses names outside the title folder before asking the user anything.
    const auto source = run.Ctx.Content().Resolver().Find(run.Field(1));
    // The copy keeps the file's own name unless the user gives another.
    const auto destination = ExecuteSaveDialog(
        SaveDialogOptions{.Filter = "*.pdf|*.pdf|*.*|*.*",
                          .FilterIndex = 0,
                          .DefaultExt = "pdf",
                          .FileName = source ? source->filename().string() : std::string()});
    if (!destination) return;
    if (!source || !CopyFileReplacing(*source, std::filesystem::path(*destination)))
        ShowMessageUtf8("Soubor se bohužel nepodařilo zkopírovat.");
}

constexpr CommandRow kRows[] = {
    {63, "spusti", Spusti},
    {64, "spustifile", Spustifile, ArgumentKind::FilePath},
    {65, "ulozfile", Ulozfile, ArgumentKind::FilePath},
};

} // namespace

std::span<const CommandRow> LaunchCommandRows() {
    return kRows;
}
