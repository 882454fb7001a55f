#pragma once
// The program's sound device: Qt Multimedia's audio sink on the default output, pulling stereo
// blocks from the sound output (SoundOutput). The sink lives in the module sibrena-audio, loaded
// by Start, so that runs without sound never load Qt Multimedia. No output device, a format it
// refuses, a sink that fails or a missing module leave the program silent and say nothing;
// movies play on by the clock.
#include <QLibrary>
#include <string>

class AudioDevice {
  public:
    // The module at the given path; by default the one installed with the program.
    explicit AudioDevice(std::string modulePath = InstalledModulePath());
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Loads the module, opens the default output and starts pulling; false when there is none to
    // play on.
    bool Start();
    // Whether Start found the module and its entry points.
    bool ModuleLoaded() const { return close_ != nullptr; }

    // The module beside the program (a build tree), else where installing puts it.
    static std::string InstalledModulePath();

  private:
    using CloseFunction = void (*)(void*);
    QLibrary module_;
    CloseFunction close_ = nullptr;
    void* sink_ = nullptr;
};
