#include "shell/TForm1.h"

#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Random.h"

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
    CreateFixedControls();
    Exercises = std::make_unique<ExerciseSet>();
}

TForm1::~TForm1() {
    // Page objects go first: they may be children of the fixed controls' parent.
    DestroyCoreObjects(*this);
    if (Form1 == this) Form1 = nullptr;
}

TNotifyEvent TForm1::Notify(const char* name, void (TForm1::*method)(TObject*)) {
    return {name, [this, method](TObject* s) { (this->*method)(s); }};
}

TMouseEvent TForm1::Mouse(const char* name,
                          void (TForm1::*method)(TObject*, TMouseButton, TShiftState, int, int)) {
    return {name, [this, method](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                (this->*method)(s, b, sh, x, y);
            }};
}

TMouseMoveEvent TForm1::MouseMoveHandler(const char* name,
                                         void (TForm1::*method)(TObject*, TShiftState, int, int)) {
    return {name, [this, method](TObject* s, TShiftState sh, int x, int y) {
                (this->*method)(s, sh, x, y);
            }};
}

void TForm1::CreateFixedControls() {
    Image1 = std::make_unique<TImage>();
    Image1->Name = "Image1";
    Image1->SetBounds(0, 0, kFormWidth, kFormHeight);
    Image1->OnMouseUp = Mouse("presunMouseUp", &TForm1::presunMouseUp);
    Image1->SetParent(this);

    Label1 = std::make_unique<TLabel>();
    Label1->Name = "Label1";
    Label1->Font.SetName("Arial");
    Label1->Font.SetCharset(238);
    Label1->Font.SetStyle({.Bold = true});
    Label1->Font.SetColor(clBlack);
    Label1->Font.SetHeight(-20);
    Label1->Transparent = true;
    Label1->SetCaption("VYHODNOTIT");
    Label1->Visible = false;
    Label1->OnClick = Notify("Label1Click", &TForm1::Label1Click);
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
    Image2->Hint = Panel1->Hint;
    Image2->ShowHint = true;
    Image2->SetParent(Panel1.get());

    Button1 = std::make_unique<TButton>();
    Button1->Name = "Button1";
    Button1->Caption = "Stop";
    Button1->Visible = false;
    Button1->OnClick = Notify("Button1Click", &TForm1::Button1Click);
    Button1->OnMouseDown = Mouse("Button1MouseDown", &TForm1::Button1MouseDown);
    Button1->SetParent(this);

    Button2 = std::make_unique<TButton>();
    Button2->Name = "Button2";
    Button2->Caption = "Play";
    Button2->Visible = false;
    Button2->OnClick = Notify("Button2Click", &TForm1::Button2Click);
    Button2->OnMouseDown = Mouse("Button2MouseDown", &TForm1::Button2MouseDown);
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
        void (TForm1::*method)(TObject*);
    };
    const TimerDesign timers[] = {
        {DeferralTimer, 1, "vyvolej_pozdeji", &TForm1::vyvolej_pozdeji},
        {AnimationTimer, 1, "Timerluz", &TForm1::Timerluz},
        {FlashTimer, 1000, "Animace2", &TForm1::Animace2},
        {RepeatTimer, 1000, "Timer4timer", &TForm1::Timer4timer},
        {SearchTimer, 1, "Timer5Timer", &TForm1::Timer5Timer},
    };
    for (const TimerDesign& t : timers) {
        t.timer.SetEnabled(false);
        t.timer.SetInterval(t.interval);
        t.timer.SetOnTimer(Notify(t.handler, t.method));
    }
}

void TForm1::FormCreate() {
    ShowCoordinates = 0;
    AllDraggable = 0;
    StayOnTopDone = 0;
    EventMouseX = 0;
    EventMouseY = 0;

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

    if (screen.height() < 801) Top = 0;
    ApplyWindowPosition();

    Exercises->Reset(ResetPoint::StartUp);

    CreateCoreObjects(*this);
}

void TForm1::ApplyWindowPosition() {
    if (WindowHost* host = CurrentWindowHost()) host->MoveWindow(Left, Top);
}

void TForm1::SetStayOnTop(bool on) {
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

void TForm1::formPresun(TObject*, TShiftState shift, int x, int y) {
    if (!shift.Left) {
        systemMoveStarted_ = false;
        return;
    }
    WindowHost* host = CurrentWindowHost();
    if (host && !host->CanMoveWindow()) {
        // The window system moves the window itself, once per press.
        if (!systemMoveStarted_) host->StartSystemMove();
        systemMoveStarted_ = true;
        return;
    }
    Left += x - DownX;
    Top += y - DownY;
    ApplyWindowPosition();
}

void TForm1::Image2Click(TObject*) {
    Panel1->Visible = false;
}

void TForm1::Label1Click(TObject*) {}
