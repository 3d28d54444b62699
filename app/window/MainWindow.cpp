// Builds the main window from the control table: controls, font, colours,
// fixed size and place on the screen, and what closing it does.
#include "app/window/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <exception>

#include "app/Entry.h"
#include "app/windowcore/ControlTable.h"
#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"
#include "app/windowcore/ProgressThrottle.h"
#include "app/window/StaticText.h"
#include "app/window/WindowColors.h"
#include "app/window/WindowFont.h"
#include "support/OutputInterface.h"
#include "support/Settings.h"

namespace window {

namespace {

// Ends the process at once, also in the middle of a translation. A Lua file
// is only replaced by a complete translation, which a translation cut short
// is not: the temporary file it was writing is removed, and the old Lua
// file, if any, stays as it was.
void EndProcess(int code) {
    OutputInterface::DiscardUnfinishedFiles();
    std::_Exit(code);
}

MainWindow::ExitFunction g_exit = &EndProcess;

QString ObjectName(int id) { return QStringLiteral("control%1").arg(id); }

void SetTextColors(QWidget& label, const QColor& text) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, kTextBackground);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
}

}  // namespace

MainWindow::MainWindow(BrowseDialogs& dialogs)
    : dialogs_(dialogs),
      statusColor_(kStatusGreen),
      frameNanoseconds_(std::chrono::duration_cast<std::chrono::nanoseconds>(FrameInterval()).count()) {
    setWindowTitle(QString::fromStdString(TitleText()));
    // A fixed dialog frame: caption, system menu and close box, nothing to
    // minimise, maximise or resize with.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kTextBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(kOuterWidth, kOuterHeight);

    QFont font = ControlFont();
    for (int index = 0; index < static_cast<int>(kControls.size()); ++index) {
        QWidget* control = CreateControl(index);
        control->setFont(font);
        controls_.push_back(control);
        ids_.push_back(kControls[static_cast<std::size_t>(index)].id);
    }
    for (std::size_t i = 1; i < controls_.size(); ++i) QWidget::setTabOrder(controls_[i - 1], controls_[i]);

    SetTextColors(Text(kHintId), kHintBlue);
    SetTextColors(StatusLine(), statusColor_);
    paintTimer_.setSingleShot(true);
    paintTimer_.setTimerType(Qt::PreciseTimer);
    connect(&paintTimer_, &QTimer::timeout, this, [this] { PaintPending(); });
    connect(&TranslateButton(), &QPushButton::clicked, this, [this] { RunCommand([this] { Translate(); }); });
    for (int id : {kBrowseInputId, kBrowseOutputId}) {
        auto* button = static_cast<QPushButton*>(Control(id));
        connect(button, &QPushButton::clicked, this, [this, id] { RunCommand([this, id] { Browse(id); }); });
    }
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::CreateControl(int index) {
    const ControlLayout& layout = kControls[static_cast<std::size_t>(index)];
    QString text = QString::fromUtf8(layout.text.data(), static_cast<qsizetype>(layout.text.size()));
    QWidget* control = nullptr;
    switch (layout.kind) {
        case ControlKind::Label:
            control = new StaticText(text, this);
            break;
        case ControlKind::Edit: {
            auto* edit = new PathEdit(this);
            edit->SetPathText(layout.source == InitialText::InputSetting ? g_Settings.Input : g_Settings.Output);
            control = edit;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(text, this);
            button->setAutoDefault(false);
            control = button;
            break;
        }
        case ControlKind::ProgressBar:
            control = new ProgressBar(this);
            break;
    }
    bool tabStop = layout.kind == ControlKind::Edit || layout.kind == ControlKind::Button;
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
    control->setObjectName(ObjectName(layout.id));
    control->setProperty("controlId", layout.id);
    control->setGeometry(layout.x, layout.y, layout.width, layout.height);
    return control;
}

QWidget* MainWindow::Control(int id) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (ids_[i] == id) return controls_[i];
    return nullptr;
}

PathEdit& MainWindow::InputBox() const { return *static_cast<PathEdit*>(Control(kInputEditId)); }
PathEdit& MainWindow::OutputBox() const { return *static_cast<PathEdit*>(Control(kOutputEditId)); }
StaticText& MainWindow::StatusLine() const { return *static_cast<StaticText*>(Control(kStatusId)); }
QPushButton& MainWindow::TranslateButton() const { return *static_cast<QPushButton*>(Control(kTranslateId)); }
ProgressBar& MainWindow::Bar(int id) const { return *static_cast<ProgressBar*>(Control(id)); }
StaticText& MainWindow::Text(int id) const { return *static_cast<StaticText*>(Control(id)); }

void MainWindow::PlaceOnScreen() {
    FitToFrame();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->geometry();
    move(area.x() + (area.width() - kOuterWidth) / 2, area.y() + (area.height() - kOuterHeight) / 2);
}

// Once the window has a frame the client area shrinks by it, so that the
// outside stays 436 x 300, as far as the controls still fit inside.
void MainWindow::FitToFrame() {
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    int width = std::max(kOuterWidth - frame.left() - frame.right(), kMinClientWidth);
    int height = std::max(kOuterHeight - frame.top() - frame.bottom(), kMinClientHeight);
    if (size() != QSize(width, height)) setFixedSize(width, height);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitToFrame();
}

std::chrono::steady_clock::duration MainWindow::FrameInterval() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return window::FrameInterval(screen ? screen->refreshRate() : 0.0);
}

void MainWindow::SetFatalHandler(std::function<void(const std::string&)> handler) {
    fatalHandler_ = std::move(handler);
}

void MainWindow::SetExitFunction(ExitFunction exit) { g_exit = exit ? exit : &EndProcess; }

// Errors must not unwind through Qt's event loop; they take the program's
// fatal path instead.
void MainWindow::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        if (fatalHandler_) fatalHandler_(e.what());
    }
}

// Closing ends the process (see EndProcess), also in the middle of a
// translation.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
    g_exit(0);
}

}  // namespace window
