// Builds the document of a generated definition file of 100,000 lines and sets the time beside
// the floor of merely reading the file and splitting it into lines. Target: at most 4 times.
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "document/TextLines.h"
#include "ui/Dialogs.h"
#include "ui/HeadlessHost.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <optional>
#include <string>

namespace {

constexpr int kLines = 100'000;
constexpr int kRuns = 9;

// Pages of about 120 lines (so that the count stays below the page warning) in the style of real
// titles: a background, pictures with events, texts, panels, comments, and every tenth page
// including a shared menu page.
std::string GenerateDefinition() {
    std::string text = "<page pagename=\"Menu\">\r\n"
                       "<img src=\"obr/domu.gif\" pozice=\"950,700\" onclick=\"ns-uvod\">\r\n"
                       "<img src=\"obr/zpet.gif\" pozice=\"900,700\" onclick=\"nsback\">\r\n"
                       "</page>\r\n";
    int lines = 4;
    for (int page = 1; lines < kLines; ++page) {
        const std::string p = std::to_string(page);
        text += "<page pagename=\"Strana" + p + "\" src=\"obr/pozadi" + p + ".jpg\">\r\n";
        ++lines;
        if (page % 10 == 0) {
            text += "<vlozstranu pagename=\"menu\">\r\n";
            ++lines;
        }
        for (int i = 0; lines < kLines - 1 && i < 118; ++i, ++lines) {
            const std::string n = std::to_string(i);
            switch (i % 4) {
            case 0:
                text += "<img src=\"obr/strom" + n + ".gif\" pozice=\"" + std::to_string(40 * i) +
                        ",120\" name=\"strom" + n + "\" onclick=\"onobr-list" + n +
                        "\" onover=\"ontext-popis" + n + "\">\r\n";
                break;
            case 1:
                text += "<text obsah=\"Popis stromu \xe8\xedslo " + n + "\" pozice=\"40," +
                        std::to_string(30 * i) +
                        "\" velikost=\"600,40\" size=\"14\" color=\"#203040\" name=\"popis" + n +
                        "\">\r\n";
                break;
            case 2:
                text += "<panel pozice=\"l:10,20p:500,20\" velikost=\"300,200\" color=\"$C0C0C0\" "
                        "name=\"panel" +
                        n + "\">  // panel with the details\r\n";
                break;
            default:
                text += "<textjst obsah=\"Dlouh\xfd text, kter\xfd se zarovn\xe1 do bloku.\" "
                        "pozice=\"100,500\" velikost=\"800,120\">\r\n";
            }
        }
        text += "</page>\r\n";
        ++lines;
    }
    return text;
}

struct Took {
    double cpuMs = 1e300; // process CPU time: what a busy machine disturbs least
    double wallMs = 1e300;
};

// Keeps the best of each measure.
void Measure(const std::function<void()>& run, Took& best) {
    const std::clock_t cpu = std::clock();
    const auto wall = std::chrono::steady_clock::now();
    run();
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    best.cpuMs = std::min(best.cpuMs, cpuMs);
    best.wallMs = std::min(best.wallMs, wallMs);
}

} // namespace

int main() {
    QTemporaryDir dir;
    const std::filesystem::path title = dir.path().toStdString();
    std::filesystem::create_directories(title / "media");
    const std::filesystem::path file = title / "media" / "defin1.htm";
    const std::string definition = GenerateDefinition();
    std::ofstream(file, std::ios::binary) << definition;

    // The file is far above the size that warns; the warning is not what is measured.
    HeadlessHost quiet;
    quiet.EchoMessages = false;
    SetWindowHost(&quiet);

    // Both results are freed outside the measured time: the player keeps its document for the
    // whole run, and freeing is not building.
    std::vector<std::string> lines;
    const auto readAndSplit = [&] {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        lines = SplitLines(bytes);
    };
    std::optional<Tbuffik> loader;
    std::optional<Taplikace> document;
    const auto build = [&] {
        loader.emplace(title);
        document.emplace(*loader, "media\\defin1.htm");
    };
    // Alternating the two keeps a busy machine from favouring one of them.
    Took floorTook;
    Took documentTook;
    std::size_t splitLines = 0;
    std::size_t documentLines = 0;
    int pages = 0;
    for (int i = 0; i < kRuns; ++i) {
        Measure(readAndSplit, floorTook);
        splitLines = lines.size();
        lines = {};
        malloc_trim(0);
        Measure(build, documentTook);
        documentLines = document->Lines.size();
        pages = document->PageCount();
        document.reset();
        loader.reset();
        // glibc merges freed chunks lazily, at a later allocation; merge them now, outside the
        // measured time, so that neither side pays for what the other freed.
        malloc_trim(0);
    }

    std::printf("definition file: %zu lines, %zu bytes; document: %zu lines, %d pages\n",
                splitLines, definition.size(), documentLines, pages);
    std::printf("best of %d runs      CPU ms    wall ms\n", kRuns);
    std::printf("read and split:  %9.2f  %9.2f\n", floorTook.cpuMs, floorTook.wallMs);
    std::printf("document build:  %9.2f  %9.2f\n", documentTook.cpuMs, documentTook.wallMs);
    std::printf("ratio:           %9.2f  %9.2f  (target at most 4)\n",
                documentTook.cpuMs / floorTook.cpuMs, documentTook.wallMs / floorTook.wallMs);
    std::printf("messages shown:  %zu\n", quiet.Messages.size());
    SetWindowHost(nullptr);
    return 0;
}
