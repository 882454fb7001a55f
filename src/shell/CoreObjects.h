#pragma once
// The objects the player works on beside the main window: the exercises, the loader, the page,
// the document and the context that hands them to commands, handlers and rooms, one set per main
// window (the program has one; tests may open a second inside the first, and close in reverse).
// The window's constructor opens them before it binds its handlers to the context, its destructor
// closes them before its controls go (page objects may be children of the controls' parent).
#include "page/PlayerContext.h"

class TForm1;

// The context of the main window opened last. Only while it exists.
PlayerContext& MainContext();

// Opens the exercises and the context for a new main window; its loader, page and document come
// with CreateCoreObjects.
void OpenMainContext(TForm1& form);
// For the last window: resets the exercises; creates the loader, the page, the document from
// media\defin1.htm under AppDir, and shows page 1. Errors (no definition file, bad content)
// propagate to the caller.
void CreateCoreObjects();
// For the last window: frees the page and core objects, then the exercises and the context.
void CloseMainContext();
