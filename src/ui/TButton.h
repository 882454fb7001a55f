#pragma once
// A push button (windowed).
#include "ui/TWinControl.h"

#include <string>

class TButton : public TWinControl {
  public:
    TButton();
    std::string Caption;
    void PaintBackground(QPainter& painter) override;
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "button"; }
};
