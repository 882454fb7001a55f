#pragma once
// The main window: a borderless, silver 1024 x 768 form with its fixed controls, its five timers
// and the program-wide run-time state. The exercises, the loader, the page, the document and the
// context that hands them to the rest of the player live beside it in the shell
// (shell/CoreObjects.h), for as long as the window exists.
//
// The form has no handlers of its own: its controls and timers are given named handlers from the
// handler table (commands/HandlerTable.h), whose rows live with the behaviour they start.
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

struct PlayerContext;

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

    // Start-up: state, placement, AppDir, the core objects and page 1. Errors propagate.
    void FormCreate();
    // Creates the window-moving strip on the context's page, above everything built so far.
    void AddMoveStrip(PlayerContext& ctx);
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
