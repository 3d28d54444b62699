#define TARVELIN_LOG_SOURCE "main.cpp"
#include "app/Driver.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "app/FolderRun.h"
#include "parser/Parser2.h"
#include "platform/Platform.h"
#include "support/Logger.h"

bool g_TranslationDone = false;

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    std::size_t offset = text.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[offset + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

std::string LuaNameFor(const std::string& parsedPath) {
    std::string name = FileNameOf(parsedPath);
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return name + ".lua";
    return name.substr(0, dot + 1) + "lua";
}

std::string JoinEntry(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == platform::DirectorySeparator()) return directory + name;
    return directory + platform::DirectorySeparator() + name;
}

std::vector<std::string> ScriptEntries(const std::string& directory) {
    std::vector<std::string> names;
    if (!platform::ListDirectory(directory, names))
        throw std::runtime_error("Cannot list directory " + directory);
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        std::string path = JoinEntry(directory, name);
        if (platform::StatPath(path) != platform::PathType::Directory && IsScriptFile(path))
            entries.push_back(path);
    }
    return entries;
}

void TranslateOne(const std::string& path, const std::string& output, int k, int n,
                  TranslationObserver& observer) {
    observer.BeforeParse(path, k, n);
    // A count of the nodes written needs the whole tree; without one, each
    // declaration is written as soon as it is parsed and then freed.
    const ProgressCallback nodesProgress = observer.NodesProgress();
    cJass::g_Parser->StreamTopLevel(!nodesProgress);
    cJass::g_Parser->AllowPieces(!nodesProgress);
    if (!cJass::g_Parser->Parse(path, observer.LinesProgress()))
        throw std::runtime_error("Unable to open file " + path);
    observer.BeforeWrite(path);
    WriteOutput(output, nodesProgress);
}

void TranslateDirectory(const std::string& input, const std::string& output,
                        TranslationObserver& observer) {
    platform::PathType outputType = platform::StatPath(output);
    if (outputType == platform::PathType::Regular)
        throw std::runtime_error("Output path when input is directory must be directory.");
    if (outputType != platform::PathType::Directory) platform::CreateDirectories(output);
    int n = static_cast<int>(ScriptEntries(input).size());
    observer.FilesCounted(n);
    // A fresh listing, as the files may have changed since they were counted.
    std::vector<std::string> entries = ScriptEntries(input);
    if (FolderRunMayUseThreads(entries, observer) && TranslateFolderOnThreads(entries, output, n, observer)) {
        observer.Finished(true);
        return;
    }
    // The folder is one map's sources: what one file defines in vJass is
    // known in the others.
    struct RunScope {
        explicit RunScope(const std::vector<std::string>& paths) { cJass::g_Parser->BeginRun(paths); }
        ~RunScope() { cJass::g_Parser->EndRun(); }
    } runScope(entries);
    int k = 0;
    for (const std::string& path : entries) {
        ++k;
        TranslateOne(path, output, k, n, observer);
        observer.AfterWrite(k, n, true);
    }
    observer.Finished(true);
}

class ConsoleObserver : public TranslationObserver {
public:
    void BeforeParse(const std::string& path, int k, int n) override {
        if (k == 0) Print("Parsing file " + path + " ...");
        else Print("Parsing file(" + std::to_string(k) + "/" + std::to_string(n) + ") " + path + " ...");
    }
    void BeforeWrite(const std::string&) override { Print("Writing code... "); }
    void Finished(bool) override { Print("Done!"); }

    static void Print(const std::string& line) {
        platform::WriteStdout(line);
        platform::WriteStdout("\n");
        platform::FlushStdout();
    }
};

}  // namespace

bool IsScriptFile(const std::string& path) {
    static constexpr std::array<std::string_view, 10> kExtensions = {
        ".txt", ".j", ".jass", ".cjass", ".vjass", ".cj", ".vj", ".jj", ".w3j", ".w3cj"};
    for (std::string_view extension : kExtensions)
        if (EndsWithNoCase(path, extension)) return true;
    return false;
}

std::string FileNameOf(const std::string& path) {
    std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ChooseOutputFile(const std::string& outputPath, const std::string& parsedPath) {
    if (!outputPath.empty() && platform::StatPath(outputPath) != platform::PathType::Directory)
        return outputPath;
    std::string name = LuaNameFor(parsedPath);
    std::string directory;
    if (outputPath.empty()) {
        std::size_t separator = parsedPath.find_last_of("\\/");
        if (separator == std::string::npos) return name;
        directory = parsedPath.substr(0, separator);
    } else {
        directory = outputPath;
    }
    if (directory.empty() || (directory.back() != '\\' && directory.back() != '/')) {
        if (platform::StatPath(directory) != platform::PathType::Directory)
            platform::CreateDirectories(directory);
        directory.push_back(directory.find('\\') != std::string::npos ? '\\' : '/');
    }
    return directory + name;
}

void WriteOutput(const std::string& outputPath, const ProgressCallback& progress) {
    cJass::Parser2& parser = *cJass::g_Parser;
    parser.SetWriteThrough(false);
    std::string target = ChooseOutputFile(outputPath, parser.FilePath());
    parser.OpenFileAtomic(target);
    try {
        if (progress) parser.Root().SetProgressCallback(std::make_shared<ProgressCallback>(progress));
        parser.Root().ToLua();
        parser.CommitFile();
    } catch (...) {
        parser.ReleaseFile();
        throw;
    }
}

void RunTranslation(const std::string& input, const std::string& output, TranslationObserver& observer) {
    platform::PathType inputType = platform::StatPath(input);
    if (inputType == platform::PathType::Directory) {
        TranslateDirectory(input, output, observer);
        return;
    }
    if (inputType != platform::PathType::Regular) throw std::runtime_error("Input file does not exists.");
    TranslateOne(input, output, 0, 1, observer);
    observer.AfterWrite(1, 1, false);
    observer.Finished(false);
}

std::optional<std::string> RunWindowTranslation(const std::string& input, const std::string& output,
                                                TranslationObserver& observer) {
    std::string message;
    try {
        RunTranslation(input, output, observer);
        return std::nullopt;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    TLOG(_____LOGGER::Fatal, "parserThread", message);
    return message;
}

bool parse_thisThread(const std::string& input, const std::string& output) {
    ConsoleObserver observer;
    try {
        RunTranslation(input, output, observer);
        g_TranslationDone = true;
        return true;
    } catch (const std::exception& e) {
        TLOG(_____LOGGER::Fatal, "parse_thisThread", e.what());
        ConsoleObserver::Print(std::string("Error: ") + e.what());
        g_TranslationDone = true;
        return false;
    }
}
