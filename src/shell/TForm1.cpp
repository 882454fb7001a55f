/*
 * Builds the main window. The constructor opens the shared context first, then creates the fixed
 * controls and timers, each given a named handler from the handler table through that context.
 * FormCreate later resets the run-time state, places the 1024 x 768 form on the screen and creates
 * the core objects that show page 1. The destructor closes the context while the controls still
 * exist, and it clears the global Form1 only while that still points at this window.
 */
#include "shell/TForm1.h"

#include "commands/HandlerTable.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Random.h"

#include <cassert>

TForm1* Form1 = nullptr;

namespace {
constexpr int kFormWidth = 1024;
constexpr int kFormHeight = 768;
} // namespace

TForm1::TForm1() {
    Form1 = this;
    Name = "Form1";
    Caption = kApplicationTitle;
    Color = clSilver;
    Width = kFormWidth;
    Height = kFormHeight;
    // The context first: the fixed controls and the timers are bound to it.
    OpenMainContext(*this);
    CreateFixedControls();
}

TForm1::~TForm1() {
    // Page objects go first: they may be children of the fixed controls' parent.
    assert(&MainContext().Form() == this && "main windows close in the reverse order of opening");
    CloseMainContext();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateFixedControls() {
    PlayerContext& ctx = MainContext();
    Image1 = std::make_unique<TImage>();
    Image1->Name = "Image1";
    Image1->SetBounds(0, 0, kFormWidth, kFormHeight);
    Image1->OnMouseUp = MouseHandler(ctx, "presunMouseUp");
    Image1->SetParent(this);

    Label1 = std::make_unique<TLabel>();
    {
        // Measured once, in its final font: every font measured loads a font engine.
        const LabelUpdate measureOnce(*Label1);
        Label1->Name = "Label1";
        Label1->Font.SetName("Arial");
        Label1->Font.SetCharset(238);
        Label1->Font.SetStyle({.Bold = true});
        Label1->Font.SetColor(clBlack);
        Label1->Font.SetHeight(-20);
        Label1->Transparent = true;
        Label1->SetCaption("VYHODNOTIT");
    }
    Label1->Visible = false;
    Label1->OnClick = NotifyHandler(ctx, "Label1Click");
    Label1->SetParent(this);

    Panel1 = std::make_unique<TPanel>();
    Panel1->Name = "Panel1";
    Panel1->Color = clWhite;
    Panel1->BevelOuter = TBevelCut::bvNone;
    Panel1->Cursor = TCursor::crHandPoint;
    Panel1->Hint = Utf8ToCp1250("Kliknutím zavřete");
    Panel1->ShowHint = true;
    Panel1->Visible = false;
    Panel1->SetParent(this);

    Image2 = std::make_unique<TImage>();
    Image2->Name = "Image2";
    // Uses the panel's hint, so the picture filling the panel shows the same text on hover.
    Image2->Hint = Panel1->Hint;
    Image2->ShowHint = true;
    Image2->SetParent(Panel1.get());

    Button1 = std::make_unique<TButton>();
    Button1->Name = "Button1";
    Button1->Caption = "Stop";
    Button1->Visible = false;
    Button1->OnClick = NotifyHandler(ctx, "Button1Click");
    Button1->OnMouseDown = MouseHandler(ctx, "Button1MouseDown");
    Button1->SetParent(this);

    Button2 = std::make_unique<TButton>();
    Button2->Name = "Button2";
    Button2->Caption = "Play";
    Button2->Visible = false;
    Button2->OnClick = NotifyHandler(ctx, "Button2Click");
    Button2->OnMouseDown = MouseHandler(ctx, "Button2MouseDown");
    Button2->SetParent(this);

    Edit1 = std::make_unique<TEdit>();
    Edit1->Name = "Edit1";
    Edit1->Text = "0";
    Edit1->Visible = false;
    Edit1->SetParent(this);

    struct TimerDesign {
        TTimer& timer;
        int interval;
        const char* handler;
    };
    // The loop below applies each row: the timer is disabled, its interval is set, and OnTimer is
    // bound by name through the context, so no timer fires until something enables it.
    const TimerDesign timers[] = {
        {DeferralTimer, 1, "vyvolej_pozdeji"}, {AnimationTimer, 1, "Timerluz"},
        {FlashTimer, 1000, "Animace2"},        {RepeatTimer, 1000, "Timer4timer"},
        {SearchTimer, 1, "Timer5Timer"},
    };
    for (const TimerDesign& t : timers) {
        t.timer.SetEnabled(false);
        t.timer.SetInterval(t.interval);
        t.timer.SetOnTimer(NotifyHandler(ctx, t.handler));
    }
}

void TForm1::FormCreate() {
    assert(&MainContext().Form() == this && "the window opened last starts");
    ShowCoordinates = 0;
    AllDraggable = 0;
    StayOnTopDone = 0;
    EventMouseX = 0;
    EventMouseY = 0;

    // Without a window host, the screen is taken to be the form's own size, which places the form
    // at 0,0. For a 1920 x 1080 screen, Left is (1920-1024)/2 = 448 and Top is (1080-768)/2 = 156.
    const QSize screen =
        CurrentWindowHost() ? CurrentWindowHost()->ScreenSize() : QSize(kFormWidth, kFormHeight);
    Left = (screen.width() - kFormWidth) / 2;
    Top = (screen.height() - kFormHeight) / 2;

    HintFontPoints = 14;
    HintPause = 300;
    HintHidePause = 10000;

    Randomize();

    Height = kFormHeight;
    Width = kFormWidth;
    Image1->Height = kFormHeight;
    Image1->Width = kFormWidth;

    // On screens at most 800 high, the window goes to the top instead of being centred; 800 high
    // would otherwise give Top (800-768)/2 = 16.
    if (screen.height() < 801) Top = 0;
    ApplyWindowPosition();

    // Comes last, after the placement has been applied; errors from loading the definition
    // propagate out of FormCreate.
    CreateCoreObjects();
}

void TForm1::ApplyWindowPosition() {
    if (WindowHost* host = CurrentWindowHost()) host->MoveWindow(Left, Top);
}

void TForm1::SetStayOnTop(bool on) {
    // The field is set even when there is no host, so it records what was asked, not what the
    // window system did.
    StayOnTop = on;
    if (WindowHost* host = CurrentWindowHost()) host->SetStayOnTop(on);
}

void TForm1::Minimize() {
    Minimized = true;
    if (WindowHost* host = CurrentWindowHost()) host->Minimize();
}

void TForm1::Close() {
    Closed = true;
    if (WindowHost* host = CurrentWindowHost()) host->Close();
}
