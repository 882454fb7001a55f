#pragma once
// The command interpreter: runs the command of an event attribute of a definition line, or a
// command text given directly (line < 0).
#include <cstdint>
#include <string>

void RunCommand(const std::string& source, std::int32_t line);
