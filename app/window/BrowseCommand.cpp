// The Browse buttons: SHIFT held at the click picks a folder, otherwise the
// input button opens a file and the output button saves one. A chosen path
// is remembered in "config.ini"; a cancelled dialog changes nothing.
#include "support/Settings.h"
#include "app/window/Browse.h"
#include "app/windowcore/ControlTable.h"
#include "app/window/MainWindow.h"
#include "app/window/PathEdit.h"

namespace window {

void MainWindow::Browse(int buttonId) {
    bool input = buttonId == kBrowseInputId;
    bool folder = dialogs_.ShiftHeld();
    BrowseMode mode = folder ? BrowseMode::PickFolder : input ? BrowseMode::OpenFile : BrowseMode::SaveFile;
    std::string path = BrowseForPath(dialogs_, this, input ? InputBox() : OutputBox(), mode);
    if (path.empty()) return;
    (input ? g_Settings.Input : g_Settings.Output) = path;
    SaveSettings();
}

}  // namespace window
