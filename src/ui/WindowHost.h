#pragma once
// What the player needs from the window system: the real window (Qt Widgets) or the headless
// recorder of the driver and the tests implement it.
#include "ui/TCursor.h"

#include <QSize>
#include <optional>
#include <string>

struct SaveDialogOptions {
    std::string Filter; // classic "description|pattern|..." pairs
    int FilterIndex = 0;
    std::string DefaultExt; // added when the chosen name has no extension
    std::string FileName;   // the name proposed (UTF-8), or none
};

class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void Repaint() = 0;
    virtual void MoveWindow(int left, int top) = 0;
    // Where the window system does not let programs place windows (Wayland), moving by the strip
    // asks the system to move the window with the pointer instead.
    virtual bool CanMoveWindow() const = 0;
    virtual void StartSystemMove() = 0;
    virtual void SetStayOnTop(bool on) = 0;
    virtual void Minimize() = 0;
    virtual void Close() = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    virtual QSize ScreenSize() const = 0;
    // Modal message box with an OK button.
    virtual void ShowMessage(const std::string& textUtf8) = 0;
    // Modal save dialog; the chosen local path (UTF-8), or nothing when cancelled.
    virtual std::optional<std::string> SaveDialog(const SaveDialogOptions& options) = 0;
    // Hands a web address or a local file to the desktop; never through a shell command line.
    virtual void OpenExternal(const std::string& targetUtf8, bool isUrl) = 0;
};
