#pragma once
// The main window: a borderless, silver 1024 x 768 form with its fixed controls, its five timers,
// the program-wide run-time state, the exercises and the three core objects (loader, page,
// document), and the context that hands them to the rest of the player.
//
// The form has no handlers of its own: its controls and timers are given named handlers from the
// handler table (commands/HandlerTable.h), whose rows live with the behaviour they start.
#include "page/PlayerContext.h"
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
class ExerciseSet;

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
    template <class T> T& Room() const { return RoomOf<T>(*Exercises); }

    // The core objects, created by FormCreate in this order.
    std::unique_ptr<Tbuffik, CoreObjectDeleter> Buffik;
    std::unique_ptr<Tstrana, CoreObjectDeleter> Strana;
    std::unique_ptr<Taplikace, CoreObjectDeleter> Aplikace;

    // The form, its exercises and the core objects, for everything the form hands work to.
    PlayerContext Context;

    // Start-up: state, placement, AppDir, the core objects and page 1. Errors propagate.
    void FormCreate();
    // Creates the window-moving strip on the current page, above everything built so far.
    void AddMoveStrip();
    // Asks the window system to put the form at its Left and Top.
    void ApplyWindowPosition();
    void SetStayOnTop(bool on);
    void Minimize();
    void Close();

  private:
    void CreateFixedControls();
};

// The one main window, set while it exists.
extern TForm1* Form1;

// The window title.
inline constexpr const char* kApplicationTitle = "Sibrena - Talivon";
