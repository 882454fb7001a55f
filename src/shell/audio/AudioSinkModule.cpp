#include "AudioSinkModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <memory>

namespace {

// Qt Multimedia's audio sink on the default output, pulling its blocks from the hooks.
class PullingSink : public QIODevice {
  public:
    explicit PullingSink(const SibrenaAudioHooks& hooks) : hooks_(hooks) {}
    ~PullingSink() override {
        if (!sink_) return;
        sink_->stop();
        hooks_.SetDevice(false);
    }

    // False when there is no output device or it refuses the format.
    bool Start() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(hooks_.Rate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return false;
        sink_ = std::make_unique<QAudioSink>(device, format);
        // A tenth of a second ahead: the picture of a movie paced by its sound leads it by no
        // more.
        sink_->setBufferSize(hooks_.Rate * 4 / 10);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // A busy or vanished device stops the sink with an error; the movies go on silent.
            hooks_.SetPlaying(state == QAudio::ActiveState ||
                              (state == QAudio::IdleState && sink_->error() == QAudio::NoError));
        });
        open(QIODevice::ReadOnly);
        hooks_.SetDevice(true);
        sink_->start(this);
        hooks_.SetPlaying(sink_->error() == QAudio::NoError &&
                          sink_->state() != QAudio::StoppedState);
        return true;
    }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 frames = maxSize / 4;
        if (frames <= 0) return 0;
        hooks_.Pull(reinterpret_cast<std::int16_t*>(data), static_cast<std::size_t>(frames));
        return frames * 4;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    SibrenaAudioHooks hooks_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

extern "C" Q_DECL_EXPORT void* SibrenaAudioOpen(const SibrenaAudioHooks* hooks) {
    auto sink = std::make_unique<PullingSink>(*hooks);
    return sink->Start() ? sink.release() : nullptr;
}

extern "C" Q_DECL_EXPORT void SibrenaAudioClose(void* sink) {
    delete static_cast<PullingSink*>(sink);
}
