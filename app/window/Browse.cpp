// The three browse modes on Qt's file dialog.
#include "app/window/Browse.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStringList>
#include <array>

#include "app/window/PathEdit.h"

namespace window {

namespace {

constexpr std::array<FileType, 3> kOpenTypes = {{
    {"JASS/cJass script (*.j, *.jj, *.vj, *.cj, *.jass, *.cjass, *.vjass, *.w3j, *.w3cj)",
     "*.j;*.jj;*.vj;*.cj;*.jass;*.cjass;*.vjass;*.w3j;*.w3cj"},
    {"Text files (*.txt)", "*.txt"},
    {"All files (*.*)", "*.*"},
}};

constexpr std::array<FileType, 1> kSaveTypes = {{
    {"Lua script (*.lua)", "*.lua"},
}};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt reads a filter's patterns from its last parenthesised group, separated
// by blanks, and with HideNameFilterDetails shows only what comes before.
// "*.*" is every file on the systems this dialog was first written for;
// Qt's "*.*" would leave out names without a dot.
QString QtFilter(const FileType& type) {
    QString patterns = ToQString(type.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (patterns == QLatin1String("*.*")) patterns = QStringLiteral("*");
    return ToQString(type.label) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}  // namespace

std::span<const FileType> FileTypesFor(BrowseMode mode) {
    switch (mode) {
        case BrowseMode::OpenFile: return kOpenTypes;
        case BrowseMode::SaveFile: return kSaveTypes;
        case BrowseMode::PickFolder: break;
    }
    return {};
}

void ConfigureDialog(QFileDialog& dialog, BrowseMode mode) {
    switch (mode) {
        case BrowseMode::OpenFile:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case BrowseMode::SaveFile:
            // The save dialog refuses a folder that does not exist; the
            // ".lua" ending is added afterwards, not by the dialog.
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(QString());
            break;
        case BrowseMode::PickFolder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
            break;
    }
    QStringList filters;
    for (const FileType& type : FileTypesFor(mode)) filters << QtFilter(type);
    if (!filters.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.front());
    }
}

bool QtBrowseDialogs::ShiftHeld() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

std::optional<QString> QtBrowseDialogs::Choose(QWidget* owner, BrowseMode mode) {
    QFileDialog dialog(owner);
    dialog.setWindowModality(Qt::WindowModal);
    ConfigureDialog(dialog, mode);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen.front());
}

std::string CompleteLuaName(std::string path, BrowseMode mode) {
    static constexpr std::string_view kLua = ".lua";
    if (mode == BrowseMode::SaveFile && !path.ends_with(kLua)) path += kLua;
    return path;
}

std::string BrowseForPath(BrowseDialogs& dialogs, QWidget* owner, PathEdit& box, BrowseMode mode) {
    std::optional<QString> chosen = dialogs.Choose(owner, mode);
    if (!chosen || chosen->isEmpty()) return {};
    std::string path = chosen->toLocal8Bit().toStdString();
    box.SetPathText(CompleteLuaName(std::move(path), mode));
    // What the box holds, no more: the same text a translation would read.
    return box.PathText();
}

}  // namespace window
