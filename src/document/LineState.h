#pragma once
// The run-time state of one definition line: twenty signed slots numbered 1 to 20, kept for the
// whole run, so what exercises store here survives page switches.
#include <array>
#include <cstdint>

class LineState {
  public:
    static constexpr int kSlotCount = 20;
    // Slot numbers with a fixed meaning; the others are free for the Parts and `promena`.
    static constexpr int ObjectIndex = 1; // index of the object in its kind's array
    static constexpr int Kind = 10;
    static constexpr int State = 14; // of exercise objects
    static constexpr int Layer = 15; // of exercise objects
    // Values of the Kind slot.
    static constexpr std::int32_t KindPicture = 1;
    static constexpr std::int32_t KindLabel = 2;
    static constexpr std::int32_t KindPanel = 3;
    static constexpr std::int32_t KindJustifiedLabel = 22;

    // A slot number outside 1..20 reads 0 and writes nothing: titles can name any slot.
    std::int32_t Get(int slot) const { return Valid(slot) ? slots_[slot - 1] : 0; }
    void Set(int slot, std::int32_t value) {
        if (Valid(slot)) slots_[slot - 1] = value;
    }
    // Slot 1 first.
    const std::array<std::int32_t, kSlotCount>& Slots() const { return slots_; }

  private:
    static bool Valid(int slot) { return slot >= 1 && slot <= kSlotCount; }
    std::array<std::int32_t, kSlotCount> slots_{};
};
