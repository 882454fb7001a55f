/*
 * Forwards every window request to the single host set by SetWindowHost. Without a host, messages
 * print to standard error, the save dialog returns nothing and the other requests do nothing.
 */
#include "ui/Dialogs.h"

#include "ui/Cp1250.h"

#include <cstdio>

namespace {
// Not owned here; nothing deletes it.
WindowHost* g_host = nullptr;
}

void SetWindowHost(WindowHost* host) {
    g_host = host;
}
WindowHost* CurrentWindowHost() {
    return g_host;
}

void ShowMessageUtf8(const std::string& text) {
    if (g_host)
        g_host->ShowMessage(text);
    else
        std::fprintf(stderr, "message: %s\n", text.c_str());
}

void ShowMessageCp1250(const std::string& text) {
    ShowMessageUtf8(Cp1250ToUtf8(text));
}

void RequestRepaint() {
    if (g_host) g_host->Repaint();
}

std::optional<std::string> ExecuteSaveDialog(const SaveDialogOptions& options) {
    return g_host ? g_host->SaveDialog(options) : std::nullopt;
}

void OpenExternal(const std::string& target, bool isUrl) {
    if (g_host) g_host->OpenExternal(target, isUrl);
}
