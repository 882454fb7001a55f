#pragma once
// The player in this process on a small title: a virtual clock, the headless window host and
// the main window started on page 1, so commands can be run and their effects read directly.
#include "commands/Deferral.h"
#include "commands/RunCommand.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "support/PlayerRun.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/HeadlessHost.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class PlayerFixture {
  public:
    PlayerFixture() {
        Clock::Instance().UseVirtual();
        host.EchoMessages = false;
        SetWindowHost(&host);
        DeferredCommand = {};
    }
    ~PlayerFixture() {
        form.reset();
        SetWindowHost(nullptr);
    }

    // Writes the definition (UTF-8) and starts the player on its first page.
    void Start(const std::string& definition) {
        title.WriteDefinition(definition);
        AppDir = title.Dir() + "/";
        form = std::make_unique<TForm1>();
        RunGuarded([&] { form->FormCreate(); });
    }

    // A plain picture of the given size and colour, as a BMP of the title.
    void Picture(const std::string& name, int width, int height, QColor colour = Qt::gray) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        title.WriteImage(name, image, "BMP");
    }

    // Runs a command text (UTF-8) as the driver's `run` step does.
    void Run(const std::string& command) {
        RunGuarded([&] { RunCommand(MainContext(), Utf8ToCp1250(command), -1); });
    }
    // Runs an event attribute of the first line named so.
    void RunEvent(const std::string& attribute, const std::string& name) {
        const std::int32_t line = Line(name);
        RunGuarded([&] { RunCommand(MainContext(), attribute, line); });
    }
    void Advance(int ms) { Clock::Instance().Advance(ms); }

    Taplikace& Doc() { return MainContext().Doc(); }
    Tstrana& Page() { return MainContext().Page(); }
    std::int32_t Line(const std::string& name) {
        return FindObject(Doc(), NameFragment("name", name), "", Doc().CurrentPage);
    }
    // The object a line of the current page built, of any kind; nullptr when there is none.
    TControl* Object(const std::string& name) { return ObjectOfLine(Line(name)); }
    TControl* ObjectOfLine(std::int32_t line) {
        if (line < 0) return nullptr;
        const LineState& s = Doc().LineStates[line];
        const int i = s.Get(LineState::ObjectIndex);
        TControl* c = nullptr;
        switch (s.Get(LineState::Kind)) {
        case LineState::KindPicture:
            c = Page().Image(i);
            break;
        case LineState::KindLabel:
            c = Page().Label(i);
            break;
        case LineState::KindJustifiedLabel:
            c = Page().JustifiedLabel(i);
            break;
        case LineState::KindPanel:
            c = Page().Panel(i);
            break;
        default:
            c = Page().FlashPlayer(i);
            break;
        }
        return c && c->Tag == line ? c : nullptr;
    }
    bool Visible(const std::string& name) {
        TControl* c = Object(name);
        EXPECT_NE(c, nullptr) << "no object named " << name;
        return c && c->Visible;
    }
    std::string PageName() { return Doc().PageNames[Doc().CurrentPage]; }

    HeadlessHost host;
    TitleFixture title;
    std::unique_ptr<TForm1> form;
};
