#include "shell/CoreObjects.h"

#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "ui/Errors.h"
#include "ui/TFlashPlayer.h"

void CoreObjectDeleter::operator()(Tbuffik* p) const {
    delete p;
}
void CoreObjectDeleter::operator()(Tstrana* p) const {
    delete p;
}
void CoreObjectDeleter::operator()(Taplikace* p) const {
    delete p;
}

void CreateCoreObjects(TForm1& form) {
    form.Buffik.reset(new Tbuffik(AppDir));
    form.Strana.reset(new Tstrana(form));
    form.Context.content = form.Buffik.get();
    form.Context.page = form.Strana.get();
    // Movies are opened by the player itself, through the title's name resolution.
    TFlashPlayer::SetMovieLocator([&form](const std::string& path) -> std::optional<std::string> {
        if (!form.Buffik || path.compare(0, AppDir.size(), AppDir) != 0) return std::nullopt;
        try {
            const auto file = form.Buffik->Resolver().Find(path.substr(AppDir.size()));
            return file ? std::optional<std::string>(file->string()) : std::nullopt;
        } catch (const SibrenaError&) {
            return std::nullopt;
        }
    });
    if (!form.Buffik->Resolver().Find(kDefinitionFile)) {
        throw SibrenaError("Titul nebyl nalezen: ve složce „" + AppDir +
                           "“ chybí soubor media/defin1.htm.");
    }
    form.Aplikace.reset(new Taplikace(*form.Buffik, kDefinitionFile));
    form.Context.doc = form.Aplikace.get();
    ShowPage(form.Context, "", 1);
}

void DestroyCoreObjects(TForm1& form) {
    form.Context.page = nullptr;
    form.Context.doc = nullptr;
    form.Context.content = nullptr;
    form.Strana.reset();
    form.Aplikace.reset();
    form.Buffik.reset();
}
