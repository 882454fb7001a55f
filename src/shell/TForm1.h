#pragma once
// The main window: a borderless, silver 1024 x 768 form with its fixed controls, its five timers,
// the program-wide run-time state and the three core objects (loader, page, document).
//
// The handlers are the form's methods, named as the definitions of behaviour name them. They are
// declared here and defined in the folder of the feature that owns them (commands/, exercises/,
// shell/), so every family stays in its own files while all handlers keep one owner.
#include "exercises/ExerciseTable.h"
#include "ui/TButton.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"
#include "ui/TTimer.h"

#include <memory>
#include <string>
#include <vector>

class Tbuffik;
class Taplikace;
class Tstrana;

// Frees the core objects where their classes are complete (shell/CoreObjects.cpp).
struct CoreObjectDeleter {
    void operator()(Tbuffik* p) const;
    void operator()(Tstrana* p) const;
    void operator()(Taplikace* p) const;
};

class TForm1 : public TForm {
  public:
    TForm1();
    ~TForm1() override;

    // Fixed controls, created with the window.
    std::unique_ptr<TImage> Image1;
    std::unique_ptr<TLabel> Label1;
    std::unique_ptr<TPanel> Panel1;
    std::unique_ptr<TImage> Image2;
    std::unique_ptr<TButton> Button1;
    std::unique_ptr<TButton> Button2;
    std::unique_ptr<TEdit> Edit1;
    // The five timers keep their classic names (Timer1..Timer5) in the dump and in titles' eyes;
    // in the code they go by what they do.
    TTimer DeferralTimer{"Timer1"};  // deferred commands
    TTimer AnimationTimer{"Timer2"}; // return animations and the puzzle clock
    TTimer FlashTimer{"Timer3"};     // Flash button timing and delayed Flash showing
    TTimer RepeatTimer{"Timer4"};    // auto-repeat of a held strip button
    TTimer SearchTimer{"Timer5"};    // the relation grid's arrangement search

    // Run-time state, reset by FormCreate.
    int ShowCoordinates = 0;
    int AllDraggable = 0;
    int StayOnTopDone = 0;
    int EventMouseX = 0;
    int EventMouseY = 0;
    int DownX = 0;
    int DownY = 0;

    // Window state as the window system was last asked to set it.
    bool StayOnTop = false;
    bool Minimized = false;
    bool Closed = false;

    // The exercises, one room each (exercises/ExerciseTable.cpp).
    std::unique_ptr<ExerciseSet> Exercises;
    template <class T> T& Room() const { return Exercises->Get<T>(); }

    // The core objects, created by FormCreate in this order.
    std::unique_ptr<Tbuffik, CoreObjectDeleter> Buffik;
    std::unique_ptr<Tstrana, CoreObjectDeleter> Strana;
    std::unique_ptr<Taplikace, CoreObjectDeleter> Aplikace;

    // Start-up: state, placement, AppDir, the core objects and page 1. Errors propagate.
    void FormCreate();
    // Creates the window-moving strip on the current page, above everything built so far.
    void AddMoveStrip();
    // Asks the window system to put the form at its Left and Top.
    void ApplyWindowPosition();
    void SetStayOnTop(bool on);
    void Minimize();
    void Close();

    // Shell handlers.
    void formPresun(TObject* sender, TShiftState shift, int x, int y);
    void Image2Click(TObject* sender);
    void Label1Click(TObject* sender);

    // Command handlers (commands/).
    void vyhodnotOnClick(TObject* sender);
    void vyhodnotOnDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void VyhodnotOnMove(TObject* sender, TShiftState shift, int x, int y);
    void vyhodnotOnUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void vyhodnotOnOver(TObject* sender);
    void vyhodnotOnOut(TObject* sender);
    void vyvolej_pozdeji(TObject* sender);
    void Timer4timer(TObject* sender);

    // Drag handlers (exercises/).
    void presunMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void presunMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void presunMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void presunMouseDown1(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void presunMouseMove1(TObject* sender, TShiftState shift, int x, int y);
    void presunMouseUp1(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);

    // Timer and media handlers (exercises/).
    void Timerluz(TObject* sender);
    void Timerles(TObject* sender);
    void Timerles2(TObject* sender);
    void Timer5Timer(TObject* sender);
    void animace1(TObject* sender);
    void Animace2(TObject* sender);
    void Timer3Wait(TObject* sender);
    void Button1Click(TObject* sender);
    void Button1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Button2Click(TObject* sender);
    void Button2MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);

    // Named handlers bound to this form's methods, for the event slots of controls and timers.
    TNotifyEvent Notify(const char* name, void (TForm1::*method)(TObject*));
    TMouseEvent Mouse(const char* name,
                      void (TForm1::*method)(TObject*, TMouseButton, TShiftState, int, int));
    TMouseMoveEvent MouseMoveHandler(const char* name,
                                     void (TForm1::*method)(TObject*, TShiftState, int, int));

  private:
    void CreateFixedControls();
    bool systemMoveStarted_ = false;
};

// The one main window, set while it exists.
extern TForm1* Form1;

// The window title.
inline constexpr const char* kApplicationTitle = "Sibrena - Talivon";
