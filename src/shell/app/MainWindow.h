#pragma once
// The one top-level Qt window: it shows the painted form and forwards input to it, and gives the
// player the window system's services (message boxes, the save dialog, opening targets).
#include "ui/WindowHost.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

class TForm;

class MainWindow : public QWidget, public WindowHost {
  public:
    explicit MainWindow(TForm& form);

    // Coalesces requests: the changes are painted once, after the event that made them.
    void Repaint() override;
    void MoveWindow(int left, int top) override { move(left, top); }
    bool CanMoveWindow() const override;
    void StartSystemMove() override;
    void SetStayOnTop(bool on) override;
    void Minimize() override { showMinimized(); }
    void Close() override { close(); }
    void SetCursor(TCursor cursor) override;
    QSize ScreenSize() const override;
    void ShowMessage(const std::string& textUtf8) override;
    std::optional<std::string> SaveDialog(const SaveDialogOptions& options) override;
    void OpenExternal(const std::string& targetUtf8, bool isUrl) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Paints what changed into the kept frame, shows that area, and sleeps until the next
    // animation frame is due (or until something happens).
    void Flush();

    TForm& form_;
    QImage frame_;
    bool flushPending_ = false;
    QTimer nextChange_;
};
