#pragma once
// Asking the user for a title folder when the player has none to play: a folder chooser, and a
// message that says why a chosen folder is no title before the chooser comes again.
#include "shell/AppDir.h"

#include <optional>

// The caption of the chooser.
inline constexpr const char* kChooseTitleCaption = "Otevřít titul…";

// Shows the chooser until the user picks a title folder (or its media folder); nothing when the
// user cancels. A first problem (a folder named on the command line that is no title) is shown
// before the chooser.
std::optional<TitleLookup> AskForTitle(const std::optional<TitleLookup>& firstProblem);
