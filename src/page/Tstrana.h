#pragma once
// The objects of the current page: one growable array per kind. Arrays only grow while a page is
// shown; freeing one object leaves an empty entry, so indices stay valid until ClearPage.
// Each object's Tag is the number of the definition line that built it.
#include "controls/TJstLabel.h"
#include "ui/TFlashPlayer.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

#include <memory>
#include <string>
#include <vector>

class TForm;

class Tstrana {
  public:
    // Page objects are children of this form (or of a panel on it).
    explicit Tstrana(TForm& owner) : owner_(owner) {}
    ~Tstrana() { ClearPage(); }

    std::vector<std::string> OpenPanels; // lowercased page names open as panels
    std::vector<std::unique_ptr<TImage>> Images;
    std::vector<std::unique_ptr<TFlashPlayer>> FlashPlayers;
    std::vector<std::unique_ptr<TLabel>> Labels;
    std::vector<std::unique_ptr<TJstLabel>> JustifiedLabels;
    std::vector<std::unique_ptr<TPanel>> Panels;

    // Each appends a new hidden object with empty hint and handlers, a child of the form, and
    // returns its index.
    int CreateImage();
    int CreateLabel();
    int CreateJustifiedLabel();
    int CreateFlashPlayer();
    int CreatePanel();

    // Frees every object (pictures, labels, justified labels, panels, Flash players, each by
    // ascending index), empties the arrays and OpenPanels.
    void ClearPage();

    // The object at an index, or nullptr for an index out of range or a freed entry.
    TImage* Image(int index) const { return At(Images, index); }
    TLabel* Label(int index) const { return At(Labels, index); }
    TJstLabel* JustifiedLabel(int index) const { return At(JustifiedLabels, index); }
    TPanel* Panel(int index) const { return At(Panels, index); }
    TFlashPlayer* FlashPlayer(int index) const { return At(FlashPlayers, index); }

    TForm& Owner() const { return owner_; }

    // How many objects of each kind the arrays hold; FreeSince frees every object appended after
    // such a count (an element left out halfway), keeping the indices of the others.
    struct Counts {
        std::size_t Images = 0, Labels = 0, JustifiedLabels = 0, Panels = 0, FlashPlayers = 0;
    };
    Counts Count() const;
    void FreeSince(const Counts& counts);

  private:
    template <class T> static T* At(const std::vector<std::unique_ptr<T>>& array, int index) {
        return index >= 0 && index < static_cast<int>(array.size()) ? array[index].get() : nullptr;
    }
    template <class T> int Append(std::vector<std::unique_ptr<T>>& array, const char* arrayName);

    TForm& owner_;
};
