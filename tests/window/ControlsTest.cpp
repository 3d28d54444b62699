// The main window as built: the fifteen controls with their texts, places,
// ids and roles, the tab order, font and colours, the window's own size,
// title and place, and what closing it does.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>

#include "app/window/PathEdit.h"
#include "app/window/ProgressBar.h"
#include "app/window/StaticText.h"
#include "app/window/WindowFont.h"
#include "WindowTestSupport.h"

namespace windowtest {
namespace {

using window::MainWindow;

// Checks the main window by comparing it with a fixed table and then by driving it. The cases get
// the window from the fixture's Window() and pick controls by numeric id. KindOf and TextOf turn a
// live widget into the words the table uses, so layout is compared row by row in creation order.
// Other cases call the progress receivers, click buttons, send key events and count drawn pixels.
// The last two close the window during a translation: first with a recording exit function, then
// in a child process that may really end.
struct ExpectedControl {
    const char* kind;  // "label", "edit", "button" or "bar"
    int id;
    const char* text;  // for edits: the setting the box starts with
    int x, y, width, height;
};

// The row order is part of the check, because rows are matched with Controls() by index. Id 0
// stands on two captions, so an id alone does not pick out every row.
const ExpectedControl kExpected[] = {
    {"label", 0, "Input file or directory:", 10, 4, 125, 20},
    {"label", 204, "Hold SHIFT to browse a folder", 265, 4, 200, 20},
    {"edit", 201, "Input", 10, 21, 330, 23},
    {"button", 211, "Browse", 350, 20, 60, 25},
    {"label", 0, "Output file or directory:", 10, 48, 350, 20},
    {"edit", 202, "Output", 10, 65, 330, 23},
    {"button", 212, "Browse", 350, 64, 60, 25},
    {"label", 203, "Status: Ready", 10, 92, 400, 25},
    {"label", 206, "Lines parsed: 0/0", 10, 123, 200, 20},
    {"label", 207, "Nodes written: 0/0", 215, 123, 200, 20},
    {"bar", 209, "", 10, 144, 195, 20},
    {"bar", 210, "", 215, 144, 195, 20},
    {"label", 205, "File progress: 0/0", 10, 170, 200, 20},
    {"bar", 208, "", 10, 191, 400, 20},
    {"button", 213, "Translate", 10, 221, 400, 30},
};

// Returns the table's word for a widget's type. A widget of no listed type gives "other", which
// matches no row, so it shows up as a failed comparison.
std::string KindOf(QWidget* control) {
    if (dynamic_cast<window::PathEdit*>(control)) return "edit";
    if (qobject_cast<QPushButton*>(control)) return "button";
    if (dynamic_cast<window::ProgressBar*>(control)) return "bar";
    if (dynamic_cast<window::StaticText*>(control)) return "label";
    return "other";
}

// Each type keeps its text behind its own accessor, so the casts choose which one to ask. A bar
// falls through to the empty string, which is what its rows hold.
std::string TextOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(control)) return button->text().toStdString();
    if (auto* label = dynamic_cast<window::StaticText*>(control)) return label->Text().toStdString();
    return "";
}

using ControlsTest = WindowTest;

TEST_F(ControlsTest, FifteenControlsWithKindIdTextPlaceAndSizeInCreationOrder) {
    // The settings are written before this test first calls Window(), so the boxes have them to
    // start with.
    g_Settings.Input = "maps/war3map.j";
    g_Settings.Output = "out";
    const std::vector<QWidget*>& controls = Window().Controls();
    // This must stop the test on a mismatch: the loop below runs over the controls and would read
    // past the table if there were more of them.
    ASSERT_EQ(controls.size(), std::size(kExpected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ExpectedControl& want = kExpected[i];
        QWidget* control = controls[i];
        SCOPED_TRACE("control #" + std::to_string(i + 1));
        EXPECT_EQ(KindOf(control), want.kind);
        EXPECT_EQ(control->objectName().toStdString(), "control" + std::to_string(want.id));
        EXPECT_EQ(control->property("controlId").toInt(), want.id);
        EXPECT_EQ(control->parentWidget(), &Window());
        EXPECT_EQ(control->geometry(), QRect(want.x, want.y, want.width, want.height));
        // The words "Input" and "Output" in the edit rows stand for settings and are swapped here,
        // so "Input" becomes "maps/war3map.j". The captions are longer strings and stay as they
        // are.
        std::string text = want.text;
        if (text == "Input") text = g_Settings.Input;
        if (text == "Output") text = g_Settings.Output;
        EXPECT_EQ(TextOf(control), text);
    }
}

TEST_F(ControlsTest, BoxesStartEmptyWithEmptySettings) {
    EXPECT_EQ(Window().InputBox().text().toStdString(), "");
    EXPECT_EQ(Window().OutputBox().text().toStdString(), "");
}

// Only the boxes and buttons take the keyboard focus, in table order.
TEST_F(ControlsTest, TabOrderRunsThroughBoxesAndButtonsInTableOrder) {
    std::vector<int> stops;
    for (QWidget* control : Window().Controls())
        if (control->focusPolicy() & Qt::TabFocus) stops.push_back(control->property("controlId").toInt());
    EXPECT_EQ(stops, (std::vector<int>{201, 211, 202, 212, 213}));

    // The ids above come from creation order, which does not prove where Tab goes. This walks the
    // actual focus chain from the first box and expects the same five stops.
    std::vector<int> chain;
    QWidget* next = Window().Control(201);
    for (int i = 0; i < 5; ++i) {
        chain.push_back(next->property("controlId").toInt());
        // The chain is a ring that also holds widgets Tab does not stop at. The step is taken at
        // least once, then repeated until a widget accepts Tab.
        do next = next->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus));
    }
    EXPECT_EQ(chain, stops);
}

// Each progress receiver moves its own text and bar and nothing else.
TEST_F(ControlsTest, ProgressIdsShowTheirDisplay) {
    // The receivers share one signature, so a member pointer lets the same loop drive all three
    // with their own text and bar ids.
    struct Case {
        void (MainWindow::*update)(int, int);
        int textId, barId;
        const char* text;
    } cases[] = {
        {&MainWindow::UpdateLinesProgress, 206, 209, "Lines parsed: 3/70000"},
        {&MainWindow::UpdateNodesProgress, 207, 210, "Nodes written: 3/70000"},
        {&MainWindow::UpdateFilesProgress, 205, 208, "File progress: 3/70000"},
    };
    for (const Case& c : cases) {
        MainWindow& w = Window();
        // All three texts get a marker first, so a receiver that writes to another's display is
        // caught as well as one that misses its own.
        for (int id : {206, 207, 205}) w.Text(id).SetText("untouched");
        (w.*c.update)(3, 70000);
        for (int id : {206, 207, 205})
            EXPECT_EQ(DisplayText(id), id == c.textId ? c.text : "untouched") << "id " << id;
        // 70000 does not fit in 16 bits, whose largest value is 65535, so a total narrowed on its
        // way to the bar would show here.
        EXPECT_EQ(w.Bar(c.barId).Total(), 70000);
        EXPECT_EQ(w.Bar(c.barId).Done(), 3);
        (w.*c.update)(0, 0);
    }
}

// The steps share one window and depend on their order. A total of -1 keeps the last total, and a
// done of -1 means all of it: after 10/20, (-1, -1) gives 20/20, (5, -1) gives 5/20 and (-1, 30)
// gives 30/30. After 0/0 the same form stays at 0/0.
TEST_F(ControlsTest, NodesDisplayResolvesMinusOneForms) {
    struct Step {
        int done, total;
        const char* text;
    } steps[] = {
        {10, 20, "Nodes written: 10/20"}, {-1, -1, "Nodes written: 20/20"}, {5, -1, "Nodes written: 5/20"},
        {-1, 30, "Nodes written: 30/30"}, {0, 0, "Nodes written: 0/0"},     {-1, -1, "Nodes written: 0/0"},
    };
    for (const Step& step : steps) {
        Window().UpdateNodesProgress(step.done, step.total);
        EXPECT_EQ(DisplayText(207), step.text) << step.done << "," << step.total;
    }
}

TEST_F(ControlsTest, BrowseButtonsFillTheirOwnBox) {
    struct Case {
        int button, box;
        window::BrowseMode mode;
    } cases[] = {{211, 201, window::BrowseMode::OpenFile}, {212, 202, window::BrowseMode::SaveFile}};
    for (const Case& c : cases) {
        // The answer must be in place before the click. It carries the button's id, as in
        // chosen211.lua, so a path that lands in the wrong box is noticed.
        dialogs.answer = QString::fromStdString(Path("chosen" + std::to_string(c.button) + ".lua"));
        static_cast<QPushButton*>(Window().Control(c.button))->click();
        // Calling back() on an empty vector is undefined, so the test stops here if the click
        // asked for no dialog.
        ASSERT_FALSE(dialogs.modes.empty());
        EXPECT_EQ(dialogs.modes.back(), c.mode);
        EXPECT_EQ(static_cast<QLineEdit*>(Window().Control(c.box))->text(), *dialogs.answer);
    }
    EXPECT_NE(Window().InputBox().text(), Window().OutputBox().text());
}

// Counts the pixels of a control, as drawn, that have this colour; text is
// smoothed, so a pixel counts when every channel is within 24 of it.
int PixelsOf(QWidget& control, const QColor& color) {
    // Converting to one fixed format makes the comparison independent of the pixmap's own format.
    QImage image = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor pixel(image.pixel(x, y));
            if (std::abs(pixel.red() - color.red()) <= 24 && std::abs(pixel.green() - color.green()) <= 24 &&
                std::abs(pixel.blue() - color.blue()) <= 24)
                ++count;
        }
    }
    return count;
}

TEST_F(ControlsTest, StatusGreenAndHintBlueOnLightGrey) {
    const QColor grey(240, 240, 240), green(10, 175, 10), blue(0, 0, 255);
    window::StaticText& status = Window().StatusLine();
    window::StaticText& hint = Window().Text(204);
    EXPECT_EQ(Window().StatusColor(), green);
    EXPECT_EQ(status.palette().color(QPalette::WindowText), green);
    EXPECT_EQ(hint.palette().color(QPalette::WindowText), blue);
    // A child widget paints its palette's Window colour only when autoFillBackground is on, so
    // both are checked. The palette gives the exact shade, which the pixel count with its
    // tolerance cannot.
    for (window::StaticText* label : {&status, &hint}) {
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), grey);
    }
    // As drawn: mostly grey, with text in its colour.
    EXPECT_GT(PixelsOf(status, grey), status.width() * status.height() / 2);
    EXPECT_GT(PixelsOf(hint, grey), hint.width() * hint.height() / 2);
    EXPECT_GT(PixelsOf(status, green), 0);
    EXPECT_GT(PixelsOf(hint, blue), 0);
    // A label that was given no colour here serves as the counterexample: blue belongs to the hint
    // and is not found on every text.
    EXPECT_EQ(PixelsOf(Window().Text(206), blue), 0);
}

TEST_F(ControlsTest, StatusColorChangesTheDrawnText) {
    const QColor colors[] = {QColor(225, 150, 10), QColor(255, 0, 0), QColor(10, 175, 10)};
    // Green comes last, so the loop also proves that the colour can go back to the one the window
    // starts with.
    for (const QColor& color : colors) {
        Window().SetStatusColor(color);
        EXPECT_EQ(Window().StatusColor(), color);
        EXPECT_GT(PixelsOf(Window().StatusLine(), color), 0) << color.name().toStdString();
        // No pixel of the other colours may remain. Smoothed edges do not upset this: halfway
        // between red and the grey is about (248, 120, 120), whose blue is 110 away from orange's
        // 10.
        for (const QColor& other : colors) {
            if (other != color) {
                EXPECT_EQ(PixelsOf(Window().StatusLine(), other), 0) << other.name().toStdString();
            }
        }
    }
}

TEST_F(ControlsTest, ControlsUseTahomaOrSansSerifWithThirteenPixelCells) {
    bool tahoma = QFontDatabase::families().contains("Tahoma");
    for (QWidget* control : Window().Controls()) {
        QFont font = control->font();
        EXPECT_EQ(font, window::ControlFont());
        QFontMetrics metrics(font);
        // The height may fall up to two pixels short of the cell but never exceed it.
        EXPECT_LE(metrics.height(), window::kFontCellHeight);
        EXPECT_GE(metrics.height(), window::kFontCellHeight - 2);
        // Compares two booleans: the resolved family must be Tahoma exactly when it is installed,
        // so the test holds on machines with and without it.
        EXPECT_EQ(QFontInfo(font).family() == "Tahoma", tahoma);
    }
}

TEST_F(ControlsTest, FixedSizeTitledWindowCentredOnThePrimaryScreen) {
    MainWindow& w = Window();
    w.PlaceOnScreen();
    w.show();
    ASSERT_TRUE(WaitUntil([&] { return w.isVisible(); }));
    EXPECT_EQ(w.windowTitle().toStdString(), "Tarvelin v1.12 x64");
    // Offscreen windows have no frame: the outside is the client area.
    EXPECT_EQ(w.frameGeometry().size(), QSize(436, 300));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    Qt::WindowFlags flags = w.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The screen's own origin is added because a primary screen need not start at 0,0. On an 800
    // by 600 screen at the origin the corner is (182, 150).
    EXPECT_EQ(w.frameGeometry().topLeft(),
              QPoint(screen.x() + (screen.width() - 436) / 2, screen.y() + (screen.height() - 300) / 2));
    for (QWidget* control : w.Controls()) {
        // It starts at 265 and is 200 wide, so it ends at 465 in a window 436 wide.
        if (control->property("controlId").toInt() == 204) continue;  // the hint runs past the edge
        EXPECT_TRUE(w.rect().contains(control->geometry())) << control->objectName().toStdString();
    }
}

// Sends key presses straight to the widget, so it needs no focus. The key code stays Key_W
// throughout; the character to insert travels in the event's text. sendEvent delivers before it
// returns and does not take ownership, so the event can live on the stack.
void TypeCharacters(QWidget& widget, QChar c, int count) {
    for (int i = 0; i < count; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&widget, &press);
    }
}

// The boxes do not scroll sideways: typing stops at the visible width,
// while a longer path set by the program stays whole (up to 259 bytes read).
TEST_F(ControlsTest, TypingStopsAtTheBoxWidth) {
    window::PathEdit& box = Window().InputBox();
    TypeCharacters(box, QChar('W'), 200);
    int typed = static_cast<int>(box.text().size());
    // The lower bound shows that typing works at all, the upper one that it stopped before all 200
    // characters were in.
    EXPECT_GT(typed, 5);
    EXPECT_LT(typed, 200);
    EXPECT_LT(box.fontMetrics().horizontalAdvance(box.text()), box.width());

    // The 300 characters are already wider than the box, so the typed b is refused, yet the box
    // keeps all of them. Only PathText cuts, to 259.
    box.SetPathText(std::string(300, 'a'));
    TypeCharacters(box, QChar('b'), 1);
    EXPECT_EQ(box.text().size(), 300);
    EXPECT_EQ(box.PathText(), std::string(259, 'a'));
}

TEST_F(ControlsTest, PathTextKeepsWholeCharactersWithin259Bytes) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {std::string(259, 'x'), std::string(259, 'x')},
        {std::string(260, 'x'), std::string(259, 'x')},
        {std::string(258, 'x') + "\xC3\xA9", std::string(258, 'x')},  // é would straddle the limit
        {std::string(257, 'x') + "\xC3\xA9", std::string(257, 'x') + "\xC3\xA9"},
    };
    // The accented letter takes two bytes in UTF-8. After 258 others it would end at byte 260, so
    // it is dropped whole and 258 remain; after 257 it ends exactly at 259 and stays.
    for (const Case& c : cases) {
        Window().OutputBox().SetPathText(c.text);
        EXPECT_EQ(Window().OutputBox().PathText(), c.expected) << c.text.size();
    }
}

// Starts at a value the test does not expect, so a recorded 0 can only come from a call.
int g_exitCode = -100;
int g_exitCalls = 0;
// Stands in for the end of the process and returns, so the test can go on after close() and look
// at the code and the count.
void RecordExit(int code) {
    g_exitCode = code;
    ++g_exitCalls;
}

TEST_F(ControlsTest, ClosingEndsTheProcessWithZeroAlsoWhileTranslating) {
    std::string script;
    // 20000 blocks of three lines give the translation enough work to be still running when the
    // window is closed.
    for (int i = 0; i < 20000; ++i) script += "globals\n    integer g" + std::to_string(i) + " = 1\nendglobals\n";
    WriteFile(Path("big.j"), script);
    MainWindow::SetExitFunction(&RecordExit);
    g_exitCalls = 0;
    Window().show();
    Window().InputBox().SetPathText(Path("big.j"));
    Window().TranslateButton().click();
    // The disabled button is the sign that a translation is under way; without it the close below
    // would test an idle window.
    ASSERT_FALSE(Window().TranslateButton().isEnabled());
    Window().close();
    EXPECT_EQ(g_exitCalls, 1);
    EXPECT_EQ(g_exitCode, 0);
    // The exit function is static and would otherwise stay in place for later tests.
    MainWindow::SetExitFunction(nullptr);
}

// The temporary files of atomic writes beside the output (".big.lua.tmp...").
std::vector<std::string> TemporaryFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind(".big.lua.tmp", 0) == 0) names.push_back(name);
    }
    return names;
}

// The real end of the process, in a child process (fork, so that it works
// in this very folder): the window is closed while the Lua file is being
// written, when the writer's first node report reaches the window.
TEST_F(ControlsTest, ClosingWhileWritingLeavesNoTemporaryFileAndTheOldOutput) {
    std::string script;
    for (int i = 0; i < 20000; ++i) script += "globals\n    integer g" + std::to_string(i) + " = 1\nendglobals\n";
    WriteFile(Path("big.j"), script);
    // This content must survive: the parent reads it back to see that the interrupted write did
    // not replace it.
    WriteFile(Path("big.lua"), "-- the last complete translation\n");
    const std::string folder = dir.path().toStdString();
    GTEST_FLAG_SET(death_test_style, "fast");
    // Each way to go wrong has its own exit code, 3, 4 or 5, and only 0 passes. The empty pattern
    // accepts any error output. The window is first created inside the child, so its work runs
    // there and not in the parent.
    EXPECT_EXIT(
        {
            MainWindow::SetExitFunction(nullptr);
            QObject::connect(&Window(), &MainWindow::ProgressShown, [&](int id, int done, int total) {
                // Lets through only node counts strictly between start and end. The reset to 0/0
                // and the final report, where done equals total, do not show that writing is in
                // progress.
                if (id != 207 || done <= 0 || done >= total) return;
                if (TemporaryFiles(folder).empty()) std::_Exit(3);  // not writing after all
                Window().close();
                std::_Exit(4);  // closing did not end the process
            });
            Window().show();
            Window().InputBox().SetPathText(Path("big.j"));
            Window().OutputBox().SetPathText(Path("big.lua"));
            Window().TranslateButton().click();
            WaitUntil([this] { return Window().TranslateButton().isEnabled(); });
            std::_Exit(5);  // the translation ended without a report while writing
        },
        testing::ExitedWithCode(0), "");
    // Back in the parent: nothing the child changed in memory is visible here, but the files it
    // left on disk are.
    EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(Path("big.lua")), "-- the last complete translation\n");
}

}  // namespace
}  // namespace windowtest
