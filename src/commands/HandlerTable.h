#pragma once
// The named handlers that controls and timers carry. Each handler is a row {name, function} in
// the file that owns its behaviour (the event handlers with the commands, the drag handlers with
// dragging, a timer's handlers with the exercise or animation that owns the timer); the table is
// assembled from those rows, and a control is given a handler by its name. The name is what the
// state dump shows.
#include "ui/Handlers.h"

#include <span>
#include <string_view>
#include <vector>

struct PlayerContext;

// A row has exactly one of the three functions, by the kind of event it handles.
struct HandlerRow {
    std::string_view Name;
    void (*Notify)(PlayerContext&, TObject*) = nullptr;
    void (*Mouse)(PlayerContext&, TObject*, TMouseButton, TShiftState, int, int) = nullptr;
    void (*MouseMove)(PlayerContext&, TObject*, TShiftState, int, int) = nullptr;
};

// The rows of the families. Throws std::logic_error naming the row when a row has no name, not
// exactly one function, or a name another row already has.
std::vector<HandlerRow> AssembleHandlerTable(std::span<const std::span<const HandlerRow>> families);

// The program's table, assembled (and checked) once.
const std::vector<HandlerRow>& HandlerTable();

// The handler of that name, acting on the context (which must outlive the control or timer
// given it). Throws std::logic_error when the table has no handler of that name and kind.
TNotifyEvent NotifyHandler(PlayerContext& context, std::string_view name);
TMouseEvent MouseHandler(PlayerContext& context, std::string_view name);
TMouseMoveEvent MouseMoveHandler(PlayerContext& context, std::string_view name);

// The rows of each family of handlers, in the family's own file.
std::span<const HandlerRow> EventHandlerRows();  // commands/EventHandlers.cpp
std::span<const HandlerRow> WindowHandlerRows(); // commands/WindowCommands.cpp
std::span<const HandlerRow> DragHandlerRows();   // exercises/drag/DragHandlers.cpp
std::span<const HandlerRow> FlashButtonRows();   // exercises/FlashButtons.cpp
