#include "exercises/animation/ReturnAnimation.h"

#include "shell/TForm1.h"

void ReturnAnimation::Reset(ResetPoint) {}

void ReturnAnimation::Describe(QJsonObject&) const {}

void ReturnAnimation::Start(std::vector<MoveEntry> moves, ReturnTick) {
    MoveTable = std::move(moves);
}

void ReturnAnimation::Tick(ReturnTick) {
    Form1->AnimationTimer.SetEnabled(false);
}
