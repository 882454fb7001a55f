#pragma once
// The program's sound device: Qt Multimedia's audio sink on the default output, pulling stereo
// blocks from the sound output (SoundOutput). The sink lives in the module sibrena-audio, loaded
// by Start, so that runs without sound never load Qt Multimedia. No output device, a format it
// refuses, a sink that fails or a missing module leave the program silent and say nothing;
// movies play on by the clock.
#include <QLibrary>
#include <string>
#include <thread>

class AudioDevice {
  public:
    // The module at the given path (InstalledModulePath for the program's own).
    explicit AudioDevice(const std::string& modulePath);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Begins loading the module and the libraries it needs on a worker thread, so that Start
    // finds them loaded; the program goes on making its window meanwhile.
    void LoadAhead();
    // Loads the module (or waits for LoadAhead), opens the default output and starts pulling;
    // false when there is none to play on.
    bool Start();
    // Whether Start found the module and its entry points.
    bool ModuleLoaded() const { return close_ != nullptr; }

    // The module beside the program in the given folder (a build tree), else where installing
    // puts it.
    static std::string InstalledModulePath(const std::string& programDir);

  private:
    using CloseFunction = void (*)(void*);
    QLibrary module_;
    std::thread loading_;
    CloseFunction close_ = nullptr;
    void* sink_ = nullptr;
};
