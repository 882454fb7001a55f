#include "AudioDevice.h"

#include "shell/audio/AudioSinkModule.h"
#include "ui/SoundOutput.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const SibrenaAudioHooks kHooks = {
    movie::kMixRate,
    [](std::int16_t* stereo, std::size_t frames) { SoundOutput::Instance().Pull(stereo, frames); },
    [](bool present) { SoundOutput::Instance().SetDevice(present); },
    [](bool playing) { SoundOutput::Instance().SetPlaying(playing); },
};
} // namespace

AudioDevice::AudioDevice(std::string modulePath) : module_(QString::fromStdString(modulePath)) {}

AudioDevice::~AudioDevice() {
    if (sink_) close_(sink_);
    SoundOutput::Instance().SetDevice(false);
    // The module stays loaded: Qt Multimedia may still hold threads and handlers of its own.
}

bool AudioDevice::Start() {
    if (sink_ || !module_.load()) return sink_ != nullptr;
    const auto open = reinterpret_cast<SibrenaAudioOpenFunction>(module_.resolve(kAudioOpenSymbol));
    close_ = reinterpret_cast<SibrenaAudioCloseFunction>(module_.resolve(kAudioCloseSymbol));
    if (!open || !close_) {
        close_ = nullptr;
        return false;
    }
    sink_ = open(&kHooks);
    return sink_ != nullptr;
}

std::string AudioDevice::InstalledModulePath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + "/" SIBRENA_AUDIO_MODULE_NAME;
    if (QFileInfo::exists(beside)) return beside.toStdString();
    return (programDir + "/" SIBRENA_AUDIO_MODULE_FROM_BIN "/" SIBRENA_AUDIO_MODULE_NAME)
        .toStdString();
}
