#pragma once
// The program's sound device: Qt Multimedia's audio sink on the default output, pulling stereo
// blocks from the sound output (SoundOutput). No output device, a format it refuses or a sink
// that fails leave the program silent and say nothing; movies play on by the clock.
#include <QIODevice>
#include <memory>

class QAudioSink;

class AudioDevice : public QIODevice {
  public:
    AudioDevice();
    ~AudioDevice() override;
    // Opens the default output and starts pulling; false when there is none to play on.
    bool Start();
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::unique_ptr<QAudioSink> sink_;
};
