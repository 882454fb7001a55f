#pragma once
// Test helpers shared by the content, document and pack tests: a title folder in a temporary
// directory, and the message boxes shown while a test runs.
#include "ui/Dialogs.h"
#include "ui/HeadlessHost.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>

class TempTitle {
  public:
    TempTitle() { EXPECT_TRUE(dir_.isValid()); }

    std::filesystem::path Path() const { return dir_.path().toStdString(); }

    // Writes a file below the folder (folders are created); relative uses "/".
    std::filesystem::path Write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path path = Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(Path() / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    QTemporaryDir dir_;
};

// Records the message boxes shown during its lifetime instead of printing them.
class CapturedMessages {
  public:
    CapturedMessages() : previous_(CurrentWindowHost()) {
        host_.EchoMessages = false;
        SetWindowHost(&host_);
    }
    ~CapturedMessages() { SetWindowHost(previous_); }
    const std::vector<std::string>& Messages() const { return host_.Messages; }

  private:
    HeadlessHost host_;
    WindowHost* previous_;
};

// The message of the SibrenaError a call throws, or "" when it throws none.
template <class F> std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}
