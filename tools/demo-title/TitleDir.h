#pragma once
// The folder the title is laid out in. Every generated file is written through it, under a
// content name relative to the folder, as the definition file refers to it.
#include <QImage>
#include <QString>

class TitleDir {
  public:
    explicit TitleDir(QString root) : root_(std::move(root)) {}
    QString Path(const QString& name) const { return root_ + "/" + name; }
    // Saves a picture; the format follows the name's extension (see PictureFile.h).
    void Save(const QImage& image, const QString& name) const;
    int Written() const { return written_; }
    void Count() const { ++written_; }

  private:
    QString root_;
    mutable int written_ = 0;
};
