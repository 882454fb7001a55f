/*
 * Records each window request in public fields for the driver and for tests.
 */
#include "ui/HeadlessHost.h"

#include <cstdio>

void HeadlessHost::MoveWindow(int left, int top) {
    WindowLeft = left;
    WindowTop = top;
}

void HeadlessHost::ShowMessage(const std::string& text) {
    Messages.push_back(text);
    if (EchoMessages) std::fprintf(stderr, "message box: %s\n", text.c_str());
}

std::optional<std::string> HeadlessHost::SaveDialog(const SaveDialogOptions& options) {
    SaveDialogsShown.push_back(options);
    // Answers are used in order, one per dialog, and every call is recorded even when it cancels;
    // once the answers run out, each dialog cancels.
    if (SaveAnswers.empty()) return std::nullopt;
    auto answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return answer;
}

void HeadlessHost::OpenExternal(const std::string& target, bool) {
    Opened.push_back(target);
}
