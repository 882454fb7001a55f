#include "shell/CoreObjects.h"

#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "exercises/ExerciseTable.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "ui/Errors.h"
#include "ui/TFlashPlayer.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

namespace {

// Declared in the order of creation.
struct MainObjects {
    ExerciseSet Exercises;
    std::unique_ptr<Tbuffik> Loader;
    std::unique_ptr<Tstrana> Page;
    std::unique_ptr<Taplikace> Document;
    PlayerContext Context;
};

// One entry per main window, in the order they were opened. The program has one; a test may
// open a second while the first is still there, and then works on the second.
std::vector<std::unique_ptr<MainObjects>> g_open;

// The files the lines of a page name in their src attribute: its pictures among them.
std::vector<std::string> PageSources(const Taplikace& doc, std::int32_t pageNumber) {
    std::vector<std::string> names;
    if (pageNumber < 1 || pageNumber > doc.PageCount() || pageNumber > Taplikace::kMaxPages)
        return names;
    const PageBounds bounds = doc.PageRange[pageNumber];
    for (std::int32_t n = bounds.First; n <= bounds.Last; ++n) {
        std::string src = doc.GetAttr(n, "src");
        if (!src.empty()) names.push_back(std::move(src));
    }
    return names;
}

MainObjects& Latest() {
    assert(!g_open.empty() && "the main window's context is used while the window exists");
    return *g_open.back();
}

} // namespace

PlayerContext& MainContext() {
    return Latest().Context;
}

void OpenMainContext(TForm1& form) {
    auto main = std::make_unique<MainObjects>();
    main->Context.form = &form;
    main->Context.exercises = &main->Exercises;
    g_open.push_back(std::move(main));
}

void CreateCoreObjects() {
    MainObjects& main = Latest();
    Tbuffik* loader = nullptr;
    PlayerContext& ctx = main.Context;
    main.Exercises.Reset(ResetPoint::StartUp);
    main.Loader = std::make_unique<Tbuffik>(AppDir);
    loader = main.Loader.get();
    main.Page = std::make_unique<Tstrana>(ctx.Form());
    ctx.content = main.Loader.get();
    ctx.page = main.Page.get();
    // Movies are opened by the player itself, through the title's name resolution.
    // The locator asks the loader it was set with while that loader is still open.
    TFlashPlayer::SetMovieLocator([loader](const std::string& path) -> std::optional<std::string> {
        const bool open = std::any_of(g_open.begin(), g_open.end(), [loader](const auto& m) {
            return m->Loader.get() == loader;
        });
        if (!open || path.compare(0, AppDir.size(), AppDir) != 0) return std::nullopt;
        try {
            const auto file = loader->Resolver().Find(path.substr(AppDir.size()));
            return file ? std::optional<std::string>(file->string()) : std::nullopt;
        } catch (const SibrenaError&) {
            return std::nullopt;
        }
    });
    if (!main.Loader->Resolver().Find(kDefinitionFile)) {
        throw SibrenaError("Titul nebyl nalezen: ve složce „" + AppDir +
                           "“ chybí soubor media/defin1.htm.");
    }
    main.Document = std::make_unique<Taplikace>(*main.Loader, kDefinitionFile);
    ctx.doc = main.Document.get();
    // The first page's pictures decode on worker threads while the page is built and its texts
    // are laid out; what the page build does not take is dropped with the build.
    struct DropUnused {
        Tbuffik& loader;
        ~DropUnused() { loader.DropPrefetched(); }
    } dropUnused{*main.Loader};
    main.Loader->Prefetch(PageSources(*main.Document, 1));
    ShowPage(ctx, "", 1);
}

void CloseMainContext() {
    if (g_open.empty()) return;
    MainObjects& main = *g_open.back();
    main.Context = {};
    // The page objects first, then what they were built from; the exercises last.
    main.Page.reset();
    main.Document.reset();
    main.Loader.reset();
    g_open.pop_back();
}
