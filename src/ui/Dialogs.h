#pragma once
// The program's entry to its window host: message boxes, the save dialog, opening targets with
// the desktop and repainting. Without a host (unit tests) messages go to standard error.
#include "ui/WindowHost.h"

#include <string>

void SetWindowHost(WindowHost* host);
WindowHost* CurrentWindowHost();

void ShowMessageUtf8(const std::string& textUtf8);
void ShowMessageCp1250(const std::string& textCp1250);
void RequestRepaint();
std::optional<std::string> ExecuteSaveDialog(const SaveDialogOptions& options);
void OpenExternal(const std::string& targetUtf8, bool isUrl);
