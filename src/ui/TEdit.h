#pragma once
// A one-line text field (windowed). The player only ever writes into it.
#include "ui/TWinControl.h"

#include <string>

class TEdit : public TWinControl {
  public:
    TEdit();
    std::string Text;
    void PaintBackground(QPainter& painter) override;
    std::optional<std::uint64_t> PaintKey() const override;
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "edit"; }
};
