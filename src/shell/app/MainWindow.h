#pragma once
// The one top-level Qt window: it shows the painted form and forwards input to it, and gives the
// player the window system's services (message boxes, the save dialog, opening targets).
//
// The form keeps its own 1024 x 768 pixels. The window shows it scaled (a chosen factor, the
// largest that fits, or scaled down on a small screen), or in full screen centred on black at the
// largest scale that fits; it paints at the screen's device pixel ratio, so text and shapes stay
// sharp, and maps every mouse and touch point back to the form's pixels.
#include "KeysOverlay.h"
#include "PageView.h"
#include "ui/WindowHost.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

class TForm;

struct WindowOptions {
    std::optional<double> Scale; // a fixed factor
    bool Fit = false;            // the largest scale that fits the screen
    bool FullScreen = false;
};

class MainWindow : public QWidget, public WindowHost {
  public:
    MainWindow(TForm& form, const WindowOptions& options = {});

    // Shows the window as the options ask: in full screen or at its place.
    void ShowAsAsked();
    void SetFullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }
    const PageView& View() const { return view_; }
    // Why the window shows the page at another scale than --scale asked, or nothing.
    const std::string& ScaleNote() const { return scaleNote_; }
    const KeysOverlay& Keys() const { return keys_; }

    // Coalesces requests: the changes are painted once, after the event that made them.
    void Repaint() override;
    // The form places itself in its own pixels: the window scales the place.
    void MoveWindow(int left, int top) override;
    bool CanMoveWindow() const override;
    void StartSystemMove() override;
    void SetStayOnTop(bool on) override;
    void Minimize() override { showMinimized(); }
    void Close() override { close(); }
    void SetCursor(TCursor cursor) override;
    // The screen measured in the form's pixels, so the form centres the scaled window.
    QSize ScreenSize() const override;
    void ShowMessage(const std::string& textUtf8) override;
    std::optional<std::string> SaveDialog(const SaveDialogOptions& options) override;
    void OpenExternal(const std::string& targetUtf8, bool isUrl) override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Paints what changed into the kept frame, shows that area, and sleeps until the next
    // animation frame is due (or until something happens).
    void Flush();
    // Arms the single-shot timer for the moment the next animated picture changes.
    void ArmNextChange();
    // Frame pixels per form pixel: the page's scale times the screen's device pixel ratio.
    double FrameScale() const;
    void UpdateView();
    QSize WindowedSize() const;
    // A touch acts as the left button; it returns whether the event was a touch.
    bool HandleTouch(QEvent* event);

    TForm& form_;
    WindowOptions options_;
    double windowScale_ = 1.0; // the scale outside full screen
    PageView view_;
    bool fullScreen_ = false;
    QPoint formPlace_;                  // where the form last asked to be, in its own pixels
    std::optional<QPoint> normalPlace_; // the window's place outside full screen
    int pageButtons_ = 0;               // buttons whose press went to the page
    bool pointerOnPage_ = false;
    int touchId_ = -1;  // the touch point that acts as the mouse
    QPoint touchPoint_; // its last place on the page
    QImage frame_;
    bool flushPending_ = false;
    QTimer nextChange_;
    std::string scaleNote_;
    KeysOverlay keys_;
};
