#include "AudioDevice.h"

#include "ui/SoundOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    if (sink_) sink_->stop();
    SoundOutput::Instance().SetDevice(false);
}

bool AudioDevice::Start() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(movie::kMixRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return false;
    sink_ = std::make_unique<QAudioSink>(device, format);
    // A tenth of a second ahead: the picture of a movie paced by its sound leads it by no more.
    sink_->setBufferSize(movie::kMixRate * 4 / 10);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // A busy or vanished device stops the sink with an error; the movies go on silent.
        SoundOutput::Instance().SetPlaying(
            state == QAudio::ActiveState ||
            (state == QAudio::IdleState && sink_->error() == QAudio::NoError));
    });
    open(QIODevice::ReadOnly);
    SoundOutput::Instance().SetDevice(true);
    sink_->start(this);
    const bool playing =
        sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
    SoundOutput::Instance().SetPlaying(playing);
    return playing;
}

qint64 AudioDevice::readData(char* data, qint64 maxSize) {
    const qint64 frames = maxSize / 4;
    if (frames <= 0) return 0;
    SoundOutput::Instance().Pull(reinterpret_cast<int16_t*>(data), static_cast<size_t>(frames));
    return frames * 4;
}
