/*
 * Creates and frees the current page's objects, held in one array of owned pointers per kind.
 * Every Create method goes through Append. Append names the object after its array and index,
 * hides it, clears its hint, resets its cursor and makes it a child of the owner form. The index
 * is the array's size before the push. Count and FreeSince drop the objects added since a snapshot
 * while keeping entries in place, and ClearPage frees everything and empties the arrays.
 */
#include "page/Tstrana.h"

#include "ui/TForm.h"

template <class T>
int Tstrana::Append(std::vector<std::unique_ptr<T>>& array, const char* arrayName) {
    auto object = std::make_unique<T>();
    const int index = static_cast<int>(array.size());
    // Example: the third label appended is named "Labels[2]".
    object->Name = std::string(arrayName) + "[" + std::to_string(index) + "]";
    object->Visible = false;
    object->ShowHint = false;
    object->Hint.clear();
    object->Cursor = TCursor::crDefault;
    object->SetParent(&owner_);
    array.push_back(std::move(object));
    return index;
}

int Tstrana::CreateImage() {
    return Append(Images, "Images");
}

namespace {
// Labels of both kinds start in black Tahoma, Central European character set.
void SetLabelFont(TLabel& label) {
    label.Font.SetCharset(238);
    label.Font.SetName("Tahoma");
    label.Font.SetColor(clBlack);
}
} // namespace

int Tstrana::CreateLabel() {
    const int index = Append(Labels, "Labels");
    // Both label kinds go through SetLabelFont after Append, so they share the starting font.
    SetLabelFont(*Labels[index]);
    return index;
}

int Tstrana::CreateJustifiedLabel() {
    const int index = Append(JustifiedLabels, "JustifiedLabels");
    SetLabelFont(*JustifiedLabels[index]);
    return index;
}

int Tstrana::CreateFlashPlayer() {
    return Append(FlashPlayers, "FlashPlayers");
}

int Tstrana::CreatePanel() {
    const int index = Append(Panels, "Panels");
    TPanel& panel = *Panels[index];
    // A panel has no outer bevel and an empty caption.
    panel.BevelOuter = TBevelCut::bvNone;
    panel.Caption.clear();
    return index;
}

Tstrana::Counts Tstrana::Count() const {
    return {Images.size(), Labels.size(), JustifiedLabels.size(), Panels.size(),
            FlashPlayers.size()};
}

void Tstrana::FreeSince(const Counts& counts) {
    auto freeFrom = [](auto& array, std::size_t first) {
        // Entries are reset, not erased, so the array's size and the indices of earlier objects
        // stay as they were.
        for (std::size_t i = first; i < array.size(); ++i)
            array[i].reset();
    };
    freeFrom(Images, counts.Images);
    freeFrom(Labels, counts.Labels);
    freeFrom(JustifiedLabels, counts.JustifiedLabels);
    freeFrom(Panels, counts.Panels);
    freeFrom(FlashPlayers, counts.FlashPlayers);
}

void Tstrana::ClearPage() {
    auto freeAll = [](auto& array) {
        for (auto& object : array)
            object.reset();
        // Only here do the arrays shrink, so indices handed out earlier stop being valid.
        array.clear();
    };
    freeAll(Images);
    freeAll(Labels);
    freeAll(JustifiedLabels);
    freeAll(Panels);
    freeAll(FlashPlayers);
    OpenPanels.clear();
}
