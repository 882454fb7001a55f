#pragma once
// The small help over the page that F1 shows: the player's own keys and its options, in Czech.
// A click on it, F1 or Esc hides it; while it shows, it takes the clicks on its area.
#include <QWidget>

struct KeyHelpRow {
    const char* Keys;
    const char* Meaning;
};

class KeysOverlay : public QWidget {
  public:
    explicit KeysOverlay(QWidget* window);
    // Keeps the overlay in the middle of the window.
    void Centre();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
