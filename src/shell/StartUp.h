#pragma once
// Starting the player inside the error guard. When the start fails (no title, a broken first
// page), the message box has told the user why; the window then offers its own close button,
// since a borderless window has none.
class TForm1;

// Runs FormCreate; returns false when it failed.
bool StartPlayer(TForm1& form);
