// Choosing the input and output with the platform's file dialogs. The
// dialogs sit behind BrowseDialogs, so the window's rules (which mode, the
// ".lua" completion, what is stored) can be exercised without a person
// answering a real dialog.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QFileDialog;
class QWidget;

namespace window {

class PathEdit;

enum class BrowseMode : int { OpenFile = 0, SaveFile = 1, PickFolder = 2 };

struct FileType {
    std::string_view label;
    std::string_view pattern;  // patterns separated by ';'
};

// The file types a mode offers, in the order shown; the first is selected.
std::span<const FileType> FileTypesFor(BrowseMode mode);

class BrowseDialogs {
public:
    virtual ~BrowseDialogs() = default;
    // Whether SHIFT is held at this moment.
    virtual bool ShiftHeld() const = 0;
    // Shows the dialog of the mode, modal for the owner; the chosen path, or
    // nothing when the user cancelled.
    virtual std::optional<QString> Choose(QWidget* owner, BrowseMode mode) = 0;
};

// The real dialogs.
class QtBrowseDialogs : public BrowseDialogs {
public:
    bool ShiftHeld() const override;
    std::optional<QString> Choose(QWidget* owner, BrowseMode mode) override;
};

// Sets a file dialog up for a mode: accept mode, what must exist, the file
// types in order with the first selected.
void ConfigureDialog(QFileDialog& dialog, BrowseMode mode);

// A saved file always gets the ".lua" ending: appended unless the path
// already ends with exactly ".lua" (letter case counts).
std::string CompleteLuaName(std::string path, BrowseMode mode);

// Shows the dialog; a chosen path goes into the box and the box's text is
// returned. Empty when nothing was chosen (the box is then left alone).
std::string BrowseForPath(BrowseDialogs& dialogs, QWidget* owner, PathEdit& box, BrowseMode mode);

}  // namespace window
