/*
 * Loads the audio module on demand, resolves its open and close entry points, and opens a sink
 * with static hooks that feed it from SoundOutput at the movie mix rate. LoadAhead may start the
 * load on a worker thread. Start and the destructor join that thread before they touch the module
 * or the sink.
 */
#include "AudioDevice.h"

#include "shell/audio/AudioSinkModule.h"
#include "ui/SoundOutput.h"

#include <QFileInfo>

namespace {
const SibrenaAudioHooks kHooks = {
    movie::kMixRate,
    [](std::int16_t* stereo, std::size_t frames) { SoundOutput::Instance().Pull(stereo, frames); },
    [](bool present) { SoundOutput::Instance().SetDevice(present); },
    [](bool playing) { SoundOutput::Instance().SetPlaying(playing); },
};
} // namespace

AudioDevice::AudioDevice(const std::string& modulePath)
    : module_(QString::fromStdString(modulePath)) {}

AudioDevice::~AudioDevice() {
    if (loading_.joinable()) loading_.join();
    if (sink_) close_(sink_);
    SoundOutput::Instance().SetDevice(false);
    // The module stays loaded: Qt Multimedia may still hold threads and handlers of its own.
}

void AudioDevice::LoadAhead() {
    if (!loading_.joinable() && !sink_) loading_ = std::thread([this] { module_.load(); });
}

bool AudioDevice::Start() {
    if (loading_.joinable()) loading_.join();
    // A repeated Start reports whether a sink is already open; a load that fails returns false.
    if (sink_ || !module_.load()) return sink_ != nullptr;
    const auto open = reinterpret_cast<SibrenaAudioOpenFunction>(module_.resolve(kAudioOpenSymbol));
    close_ = reinterpret_cast<SibrenaAudioCloseFunction>(module_.resolve(kAudioCloseSymbol));
    if (!open || !close_) {
        // Cleared so that ModuleLoaded reports false when either entry point is missing.
        close_ = nullptr;
        return false;
    }
    sink_ = open(&kHooks);
    return sink_ != nullptr;
}

std::string AudioDevice::InstalledModulePath(const std::string& programDir) {
    const std::string beside = programDir + "/" SIBRENA_AUDIO_MODULE_NAME;
    if (QFileInfo::exists(QString::fromStdString(beside))) return beside;
    return programDir + "/" SIBRENA_AUDIO_MODULE_FROM_BIN "/" SIBRENA_AUDIO_MODULE_NAME;
}
