#include "MainWindow.h"

#include "ui/TForm.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <QWindow>

namespace {
TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState s;
    s.Left = e->buttons() & Qt::LeftButton;
    s.Right = e->buttons() & Qt::RightButton;
    s.Middle = e->buttons() & Qt::MiddleButton;
    s.Shift = e->modifiers() & Qt::ShiftModifier;
    s.Ctrl = e->modifiers() & Qt::ControlModifier;
    s.Alt = e->modifiers() & Qt::AltModifier;
    return s;
}
TMouseButton ButtonOf(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

// "PDF|*.pdf|All|*.*" pairs into Qt's "PDF (*.pdf);;All (*)".
QStringList QtFilters(const std::string& classic) {
    const QStringList parts = QString::fromStdString(classic).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace("*.*", "*");
        pattern.replace(';', ' ');
        filters << parts[i] + " (" + pattern + ")";
    }
    return filters;
}
} // namespace

MainWindow::MainWindow(TForm& form) : form_(form) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(form.Width, form.Height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromStdString(form.Caption));
    // Animated pictures and playing movies repaint on their own while they are shown, and
    // only their rectangles.
    animation_.setInterval(40);
    QObject::connect(&animation_, &QTimer::timeout, [this] {
        const QRegion region = form_.AnimatedRegion();
        if (!region.isEmpty()) update(region);
    });
    animation_.start();
}

bool MainWindow::CanMoveWindow() const {
    return !QGuiApplication::platformName().startsWith("wayland");
}

void MainWindow::StartSystemMove() {
    if (QWindow* w = windowHandle()) w->startSystemMove();
}

void MainWindow::SetStayOnTop(bool on) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) show();
}

void MainWindow::SetCursor(TCursor cursor) {
    switch (cursor) {
    case TCursor::crHandPoint:
        setCursor(Qt::PointingHandCursor);
        break;
    case TCursor::crHourGlass:
        setCursor(Qt::WaitCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

QSize MainWindow::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(form_.Width, form_.Height);
}

void MainWindow::ShowMessage(const std::string& textUtf8) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(form_.Caption),
                    QString::fromStdString(textUtf8), QMessageBox::Ok, this);
    box.exec();
}

std::optional<std::string> MainWindow::SaveDialog(const SaveDialogOptions& options) {
    const QStringList filters = QtFilters(options.Filter);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (options.FilterIndex > 0 && options.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[options.FilterIndex - 1]);
    }
    dialog.setDefaultSuffix(QString::fromStdString(options.DefaultExt));
    // Replacing an existing file is the intended behaviour of this dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void MainWindow::OpenExternal(const std::string& targetUtf8, bool isUrl) {
    const QString target = QString::fromStdString(targetUtf8);
    QDesktopServices::openUrl(isUrl ? QUrl(target) : QUrl::fromLocalFile(target));
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    form_.Render(painter);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    form_.MousePress(e->position().toPoint(), ButtonOf(e), ShiftOf(e));
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    form_.MouseMove(e->position().toPoint(), ShiftOf(e));
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e) {
    form_.MouseRelease(e->position().toPoint(), ButtonOf(e), ShiftOf(e));
}

void MainWindow::leaveEvent(QEvent*) {
    form_.MouseLeftWindow();
}
