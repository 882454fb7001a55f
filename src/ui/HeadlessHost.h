#pragma once
// A window host without a window: it records what the player asked of the window system, so the
// driver can dump it and tests can check it. Message boxes are also printed to standard error.
#include "ui/WindowHost.h"

#include <deque>
#include <vector>

class HeadlessHost : public WindowHost {
  public:
    // The driver paints its kept frame where a window would, when a repaint was asked.
    void Repaint() override { RepaintAsked = true; }
    void MoveWindow(int left, int top) override;
    bool CanMoveWindow() const override { return true; }
    void StartSystemMove() override {}
    void SetStayOnTop(bool on) override { StayOnTop = on; }
    void Minimize() override { Minimized = true; }
    void Close() override { Closed = true; }
    void SetCursor(TCursor cursor) override { Cursor = cursor; }
    QSize ScreenSize() const override { return Screen; }
    void ShowMessage(const std::string& textUtf8) override;
    std::optional<std::string> SaveDialog(const SaveDialogOptions& options) override;
    void OpenExternal(const std::string& targetUtf8, bool isUrl) override;

    QSize Screen{1024, 768};
    int WindowLeft = 0;
    int WindowTop = 0;
    bool StayOnTop = false;
    bool Minimized = false;
    bool Closed = false;
    TCursor Cursor = TCursor::crDefault;
    std::vector<std::string> Messages;
    std::vector<std::string> Opened;
    // Answers for the coming save dialogs: a path, or nothing for cancel. No answer cancels.
    std::deque<std::optional<std::string>> SaveAnswers;
    std::vector<SaveDialogOptions> SaveDialogsShown;
    bool EchoMessages = true;
    bool RepaintAsked = false;
};
