// The fifteen child controls of the main window: kind, id, initial text,
// place and size in client pixels. Creation order is the tab order, and the
// ids are how the rest of the window finds its controls.
#pragma once

#include <array>
#include <string_view>

namespace window {

enum class ControlKind { Label, Edit, Button, ProgressBar };

// The ids that carry meaning; both plain labels have id 0.
enum ControlId : int {
    kLabelId = 0,
    kInputEditId = 201,
    kOutputEditId = 202,
    kStatusId = 203,
    kHintId = 204,
    kFilesTextId = 205,
    kLinesTextId = 206,
    kNodesTextId = 207,
    kFilesBarId = 208,
    kLinesBarId = 209,
    kNodesBarId = 210,
    kBrowseInputId = 211,
    kBrowseOutputId = 212,
    kTranslateId = 213,
};

// Where an initial text comes from: the table itself, or a remembered path.
enum class InitialText { Fixed, InputSetting, OutputSetting };

struct ControlLayout {
    ControlKind kind;
    int id;
    InitialText source;
    std::string_view text;
    int x, y, width, height;
};

inline constexpr std::array<ControlLayout, 15> kControls = {{
    {ControlKind::Label, kLabelId, InitialText::Fixed, "Input file or directory:", 10, 4, 125, 20},
    {ControlKind::Label, kHintId, InitialText::Fixed, "Hold SHIFT to browse a folder", 265, 4, 200, 20},
    {ControlKind::Edit, kInputEditId, InitialText::InputSetting, "", 10, 21, 330, 23},
    {ControlKind::Button, kBrowseInputId, InitialText::Fixed, "Browse", 350, 20, 60, 25},
    {ControlKind::Label, kLabelId, InitialText::Fixed, "Output file or directory:", 10, 48, 350, 20},
    {ControlKind::Edit, kOutputEditId, InitialText::OutputSetting, "", 10, 65, 330, 23},
    {ControlKind::Button, kBrowseOutputId, InitialText::Fixed, "Browse", 350, 64, 60, 25},
    {ControlKind::Label, kStatusId, InitialText::Fixed, "Status: Ready", 10, 92, 400, 25},
    {ControlKind::Label, kLinesTextId, InitialText::Fixed, "Lines parsed: 0/0", 10, 123, 200, 20},
    {ControlKind::Label, kNodesTextId, InitialText::Fixed, "Nodes written: 0/0", 215, 123, 200, 20},
    {ControlKind::ProgressBar, kLinesBarId, InitialText::Fixed, "", 10, 144, 195, 20},
    {ControlKind::ProgressBar, kNodesBarId, InitialText::Fixed, "", 215, 144, 195, 20},
    {ControlKind::Label, kFilesTextId, InitialText::Fixed, "File progress: 0/0", 10, 170, 200, 20},
    {ControlKind::ProgressBar, kFilesBarId, InitialText::Fixed, "", 10, 191, 400, 20},
    {ControlKind::Button, kTranslateId, InitialText::Fixed, "Translate", 10, 221, 400, 30},
}};

// The window's outer size where the platform lets us choose it.
inline constexpr int kOuterWidth = 436;
inline constexpr int kOuterHeight = 300;

// The smallest client area that still shows every control where the table
// puts it (the hint may run past the right edge, as it always has), with the
// same 10-pixel margin the controls keep on the left and at the top.
inline constexpr int kMinClientWidth = 420;
inline constexpr int kMinClientHeight = 261;

}  // namespace window
