#include "MainWindow.h"

#include "ui/Clock.h"
#include "ui/TForm.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QScreen>
#include <QStringList>
#include <QTouchEvent>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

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
// Qt hands a blit of many rows to its thread pool, which wakes its threads for every small
// animated area. A small area is copied in bands of fewer rows, on this thread; a large one
// (a page switch) still gains from the pool.
std::vector<QRectF> Bands(const QRectF& area) {
    constexpr double kSmallArea = 256.0 * 256.0, kBandRows = 64.0;
    if (area.width() * area.height() > kSmallArea) return {area};
    std::vector<QRectF> bands;
    for (double y = area.top(); y < area.bottom(); y += kBandRows)
        bands.emplace_back(area.left(), y, area.width(), std::min(kBandRows, area.bottom() - y));
    return bands;
}
// Qt turns a touch nobody takes into mouse events; this window takes touches itself.
bool FromTouch(const QMouseEvent* e) {
    return e->source() != Qt::MouseEventNotSynthesized && e->pointingDevice() &&
           e->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}
} // namespace

MainWindow::MainWindow(TForm& form, const WindowOptions& options)
    : form_(form), options_(options), keys_(this) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize page(form.Width, form.Height);
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    windowScale_ = WindowScale(page, available, options.Scale, options.Fit);
    if (options.Scale && windowScale_ < *options.Scale) {
        scaleNote_ = "--scale " + QString::number(*options.Scale).toStdString() +
                     " does not fit the screen (" + std::to_string(available.width()) + " x " +
                     std::to_string(available.height()) + " free); the page is shown at " +
                     QString::number(windowScale_, 'f', 2).toStdString();
    }
    setFixedSize(WindowedSize());
    UpdateView();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QString::fromStdString(form.Caption));
    // Armed only while a shown picture animates, for the moment its next frame is due.
    nextChange_.setSingleShot(true);
    nextChange_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&nextChange_, &QTimer::timeout, [this] { Flush(); });
}

QSize MainWindow::WindowedSize() const {
    return QSize(static_cast<int>(std::ceil(form_.Width * windowScale_)),
                 static_cast<int>(std::ceil(form_.Height * windowScale_)));
}

void MainWindow::UpdateView() {
    const QSize page(form_.Width, form_.Height);
    view_ = PageView(page, size(), fullScreen_ ? FitScale(page, size()) : windowScale_);
    update();
}

void MainWindow::ShowAsAsked() {
    if (options_.FullScreen)
        SetFullScreen(true);
    else
        show();
}

void MainWindow::SetFullScreen(bool on) {
    if (on == fullScreen_ && isVisible()) return;
    fullScreen_ = on;
    if (on) {
        if (isVisible()) normalPlace_ = pos();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        // Without a window manager nobody grants the request: cover the screen ourselves.
        if (const QScreen* s = screen()) setGeometry(s->geometry());
    } else {
        showNormal();
        setFixedSize(WindowedSize());
        if (normalPlace_) move(*normalPlace_);
    }
    UpdateView();
}

double MainWindow::FrameScale() const {
    return view_.Scale() * devicePixelRatioF();
}

void MainWindow::Repaint() {
    if (flushPending_) return;
    flushPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Flush(); }, Qt::QueuedConnection);
}

void MainWindow::Flush() {
    flushPending_ = false;
    const QRegion changed = form_.RenderChanges(frame_, FrameScale());
    for (const QRect& r : changed)
        update(view_.ToWindow(r).adjusted(-1, -1, 1, 1));
    ArmNextChange();
}

void MainWindow::ArmNextChange() {
    const std::int64_t next = form_.NextChangeMs();
    if (next < 0) {
        nextChange_.stop();
        return;
    }
    const std::int64_t wait = next - Clock::Instance().NowMs();
    nextChange_.start(static_cast<int>(std::clamp<std::int64_t>(wait, 0, 1 << 30)));
}

void MainWindow::MoveWindow(int left, int top) {
    const QPoint place(qRound(left * windowScale_), qRound(top * windowScale_));
    // In full screen the place is kept for when the window returns to its size.
    if (fullScreen_)
        normalPlace_ = place;
    else
        move(place);
}

bool MainWindow::CanMoveWindow() const {
    return fullScreen_ || !QGuiApplication::platformName().startsWith("wayland");
}

void MainWindow::SetStayOnTop(bool on) {
    const bool wasVisible = isVisible();
    // Changing the flags hides the window; it comes back as it was.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (!wasVisible) return;
    if (fullScreen_) {
        fullScreen_ = false;
        SetFullScreen(true);
    } else {
        show();
    }
}

QSize MainWindow::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->size() : WindowedSize();
    return QSize(static_cast<int>(pixels.width() / windowScale_),
                 static_cast<int>(pixels.height() / windowScale_));
}

void MainWindow::StartSystemMove() {
    if (QWindow* w = windowHandle()) w->startSystemMove();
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
    if (!options.FileName.empty()) dialog.selectFile(QString::fromStdString(options.FileName));
    // Replacing an existing file is the intended behaviour of this dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void MainWindow::OpenExternal(const std::string& targetUtf8, bool isUrl) {
    const QString target = QString::fromStdString(targetUtf8);
    QDesktopServices::openUrl(isUrl ? QUrl(target) : QUrl::fromLocalFile(target));
}

void MainWindow::paintEvent(QPaintEvent* event) {
    // The kept frame is up to date but for changes whose flush is still queued, or the whole of
    // it when the scale or the screen changed.
    if (frame_.size() != form_.FrameSize(FrameScale())) {
        (void)form_.RenderChanges(frame_, FrameScale());
        // The first frame, too, may show a picture that animates.
        ArmNextChange();
    }
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    const QPointF origin = view_.Area().topLeft();
    const QRectF page(origin, QSizeF(frame_.size()) / ratio);
    // Around the page (full screen) the window is black.
    for (const QRect& r : event->region() - QRegion(page.toRect()))
        painter.fillRect(r, Qt::black);
    for (const QRect& r : event->region()) {
        const QRectF target = QRectF(r).intersected(page);
        if (target.isEmpty()) continue;
        for (const QRectF& band : Bands(target)) {
            const QRectF source((band.topLeft() - origin) * ratio, band.size() * ratio);
            painter.drawImage(band, frame_, source);
        }
    }
}

void MainWindow::resizeEvent(QResizeEvent*) {
    UpdateView();
    keys_.Centre();
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // The player's own keys, whatever the page: no title can take them away.
    if (e->key() == Qt::Key_Q && (e->modifiers() & Qt::ControlModifier))
        close();
    else if (e->key() == Qt::Key_F1)
        keys_.setVisible(!keys_.isVisible());
    else if (e->key() == Qt::Key_F11)
        SetFullScreen(!fullScreen_);
    else if (e->key() == Qt::Key_Escape && keys_.isVisible())
        keys_.hide();
    else if (e->key() == Qt::Key_Escape && fullScreen_)
        SetFullScreen(false);
    else
        QWidget::keyPressEvent(e);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    // The black border of full screen is no part of the page.
    if (FromTouch(e) || !view_.Holds(e->position())) return;
    pageButtons_ |= e->button();
    pointerOnPage_ = true;
    form_.MousePress(view_.ToPage(e->position()), ButtonOf(e), ShiftOf(e));
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    if (FromTouch(e)) return;
    const bool onPage = view_.Holds(e->position());
    // A held press follows the pointer off the page, as it follows it out of the window.
    if (onPage || pageButtons_) {
        pointerOnPage_ = onPage;
        form_.MouseMove(view_.ToPage(e->position()), ShiftOf(e));
    } else if (pointerOnPage_) {
        pointerOnPage_ = false;
        form_.MouseLeftWindow();
    }
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (FromTouch(e) || !(pageButtons_ & e->button())) return;
    pageButtons_ &= ~e->button();
    form_.MouseRelease(view_.ToPage(e->position()), ButtonOf(e), ShiftOf(e));
    if (!pageButtons_ && !view_.Holds(e->position())) {
        pointerOnPage_ = false;
        form_.MouseLeftWindow();
    }
}

void MainWindow::leaveEvent(QEvent*) {
    pointerOnPage_ = false;
    form_.MouseLeftWindow();
}

bool MainWindow::event(QEvent* e) {
    if (HandleTouch(e)) return true;
    return QWidget::event(e);
}

bool MainWindow::HandleTouch(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        break;
    default:
        return false;
    }
    event->accept();
    TShiftState held;
    held.Left = true;
    if (event->type() == QEvent::TouchCancel) {
        if (touchId_ >= 0) form_.MouseRelease(touchPoint_, TMouseButton::mbLeft, TShiftState());
        touchId_ = -1;
        return true;
    }
    // The first finger on the page is the left button; other fingers are ignored. Points are
    // taken in the window's coordinates, which are this top-level widget's own.
    for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points()) {
        const QPointF at = point.scenePosition();
        if (touchId_ < 0) {
            if (point.state() != QEventPoint::Pressed || !view_.Holds(at)) continue;
            touchId_ = point.id();
            touchPoint_ = view_.ToPage(at);
            // The pointer comes to the place first, as a mouse would, then presses.
            form_.MouseMove(touchPoint_, TShiftState());
            form_.MousePress(touchPoint_, TMouseButton::mbLeft, held);
            continue;
        }
        if (point.id() != touchId_) continue;
        touchPoint_ = view_.ToPage(at);
        if (point.state() == QEventPoint::Released) {
            touchId_ = -1;
            form_.MouseRelease(touchPoint_, TMouseButton::mbLeft, TShiftState());
        } else if (point.state() == QEventPoint::Updated) {
            form_.MouseMove(touchPoint_, held);
        }
    }
    return true;
}
