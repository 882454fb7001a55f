#pragma once
// Errors in title content travel as exceptions to the nearest event-loop entry point, which shows
// their text and abandons only that event (see RunGuarded).
#include <functional>
#include <stdexcept>
#include <string>

// An error whose message (UTF-8) names the file, line or value at fault.
class SibrenaError : public std::runtime_error {
  public:
    explicit SibrenaError(const std::string& messageUtf8) : std::runtime_error(messageUtf8) {}
};

// Runs one event-loop entry point: any error it raises is shown in a message box and the event
// is abandoned; the program goes on. Returns false when the entry point failed.
bool RunGuarded(const std::function<void()>& entryPoint);
