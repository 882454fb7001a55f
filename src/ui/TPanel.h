#pragma once
// A rectangular container (windowed): its children paint and are hit inside it.
#include "ui/TWinControl.h"

#include <string>

enum class TBevelCut { bvNone, bvRaised };

class TPanel : public TWinControl {
  public:
    TPanel();
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    std::string Caption;

    void PaintBackground(QPainter& painter) override;
    bool PaintsOpaque() const override { return true; }
    std::optional<std::uint64_t> PaintKey() const override;
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "panel"; }
};

// Paints a classic raised edge inside a rectangle.
void PaintRaisedEdge(QPainter& painter, const QRect& r);
