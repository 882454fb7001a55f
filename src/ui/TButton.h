/*
 * A windowed push button, 75 by 25 by default, whose only state of its own is its CP1250 caption.
 */
#pragma once
// A push button (windowed).
#include "ui/TWinControl.h"

#include <string>

class TButton : public TWinControl {
  public:
    TButton();
    std::string Caption;
    void PaintBackground(QPainter& painter) override;
    std::optional<std::uint64_t> PaintKey() const override;
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "button"; }
};
