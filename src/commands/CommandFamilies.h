#pragma once
// The rows of each command family, in the family's own file. A new family declares its rows
// function here and adds it to the list in CommandTable.cpp.
#include "commands/CommandTable.h"

#include <span>

std::span<const CommandRow> DisplayCommandRows();     // DisplayCommands.cpp
std::span<const CommandRow> NumberedSetCommandRows(); // NumberedSetCommands.cpp
std::span<const CommandRow> TextStyleCommandRows();   // TextStyleCommands.cpp
std::span<const CommandRow> PageCommandRows();        // PageCommands.cpp
std::span<const CommandRow> WindowCommandRows();      // WindowCommands.cpp
std::span<const CommandRow> StripCommandRows();       // StripCommands.cpp
std::span<const CommandRow> LaunchCommandRows();      // LaunchCommands.cpp
