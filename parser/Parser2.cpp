#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// The parser object itself: construction from the settings, the per-file
// driver (read, reset, count lines, run the lexer, report errors with their
// position), and the node stack through which the token handler grows the
// tree.
#include "parser/Parser2.h"

#include <cstring>
#include <stdexcept>

#include "nodes/OperationObject.h"
#include "nodes/TreePreparation.h"
#include "platform/Platform.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace cJass {

Parser2* g_Parser = nullptr;

namespace {

// Lines of a text: one more than its line ends, where a line end is a line
// feed, or a carriage return not followed by a line feed (old Mac files).
std::int64_t CountLines(const ScriptText& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::int64_t lines = 1;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p)
        ++lines;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))) != nullptr; ++p)
        if (p + 1 == end || p[1] != '\n') ++lines;
    return lines;
}

// About how many bytes of nodes, subnode lists and texts a byte of script
// makes, at most (measured on the corpus: 2 for common.j, which is mostly
// comments, 6 to 7 for most maps and libraries, 11 for the generated
// scripts, up to 17 for small cJass files). Guessing high costs only
// address space: memory that is never touched is never given.
constexpr std::size_t kTreeBytesPerScriptByte = 16;

}  // namespace

Parser2::Parser2()
    : OutputInterface(g_Settings.OutputNewLineType, OutputInterface::ModeCreate),
      _root(this),
      _current(&_root),
      _last(&_root),
      _strictMode(g_Settings.StrictMode) {}

Parser2::~Parser2() = default;

bool Parser2::Parse(const std::string& path, const ProgressCallback& progress) {
    if (platform::StatPath(path) != platform::PathType::Regular) {
        TLOG(_____LOGGER::Critical, "cJass::Parser2::Parse", "Unable to open file", path);
        return false;
    }
    if (!_content.Read(path)) throw std::runtime_error("Unable to open file " + path);
    _parseContent(path, progress);
    return true;
}

void Parser2::ParseContent(std::string content, const std::string& path, const ProgressCallback& progress) {
    _content.Adopt(std::move(content));
    _parseContent(path, progress);
}

void Parser2::BeginRun(const std::vector<std::string>& paths) {
    _stageRun.Clear();
    _inRun = true;
    ScriptText text;
    for (const std::string& path : paths)
        if (text.Read(path)) _stageRun.Learn(std::string_view(text.data(), text.size()));
}

void Parser2::EndRun() {
    _stageRun.Clear();
    _inRun = false;
}

vjass::StageOutput Parser2::_lowerVJass() {
    const std::string_view text(_content.data(), _content.size());
    if (!_inRun) {
        _stageRun.Clear();
        _stageRun.Learn(text);
    }
    vjass::StageOutput out;
    if (!_stageRun.Needed()) return out;
    try {
        out = vjass::Lower(text, _stageRun);
    } catch (const vjass::StageError& e) {
        TLOG(_____LOGGER::Warning, "cJass::Parser2::Parse", "Possible problem on", "(", e.Line() + 1, ":", 1, ")",
             ".");
        // The stage's refusals name the line of the user's file, which the
        // console shows whatever the log level.
        throw std::runtime_error(std::string(e.what()) + " (line " + std::to_string(e.Line() + 1) + ")");
    }
    _lineOrigin = std::move(out.source.origin);
    _content.Adopt(std::move(out.source.text));
    return out;
}

std::uint64_t Parser2::_sourceLine() const {
    if (_lineOrigin.empty() || _line == 0) return _line;
    const std::size_t index = static_cast<std::size_t>(_line - 1);
    return static_cast<std::uint64_t>(index < _lineOrigin.size() ? _lineOrigin[index] : _lineOrigin.back()) + 1;
}

void Parser2::_parseContent(const std::string& path, const ProgressCallback& progress) {
    _lineOrigin.clear();
    vjass::StageOutput lowered = _lowerVJass();
    ParseRun run;
    _startFile(path, run);
    _installScriptNames(lowered);
    // The total of lines is only ever shown to a progress receiver.
    const std::int64_t total = progress ? CountLines(_content) : 0;
    try {
        _runLexer(progress, static_cast<std::int32_t>(total));
    } catch (const std::exception& e) {
        _failFile(e);
    }
    PrepareTree(_root);
    _endFile();
}

// Once the file's content is in place: empties the tree, the declared type
// names and the handler's position, hands the handler its opening call and
// logs the start; run holds the working state of this one call.
void Parser2::_startFile(const std::string& path, ParseRun& run) {
    _current = &_root;
    _last = &_root;
    _root.Reset();
    _root.Arena()->ExpectBytes(_content.size() * kTreeBytesPerScriptByte);
    _typeNames.clear();
    _typeNameSet.clear();

    _filePath = path;
    _line = 1;
    _column = 1;
    _token.clear();
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "Parsing file", path);

    _run = &run;
    _handleToken(CharClass::None, true);
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "Starting parse of \"", path, "\"");
    TLOG(_____LOGGER::Debug, "cJass::Parser2::Parse", "Parsing line", "1");
}

// An error while the characters were handled: its position, then the error
// again for the driver.
[[noreturn]] void Parser2::_failFile(const std::exception& error) {
    _run = nullptr;
    TLOG(_____LOGGER::Warning, "cJass::Parser2::Parse", "Possible problem on", "(", _sourceLine(), ":", _column, ")",
         ".");
    throw std::runtime_error(error.what());
}

// What the vJass stage tells the Lua writer goes to the root, whose nodes
// take their Lua names from it while the file is parsed.
void Parser2::_installScriptNames(vjass::StageOutput& lowered) {
    ScriptNames& names = _root.Names();
    for (auto& [made, lua] : lowered.luaNames) names.SetLuaName(made, std::move(lua));
    for (const std::string& table : lowered.classTables) names.AddClassTable(table);
    names.SetInitializers(std::move(lowered.initializers));
    names.SetHelpers(std::move(lowered.luaHelpers));
    // A type the script declares with that the parser does not know yet (a
    // newer game type, a type from another file) is a type all the same.
    for (const std::string& type : lowered.typeNames)
        if (_classifyToken(type) == TokenKind::Identifier) _addTypeName(type);
    UseScriptNames(&names);
}

void Parser2::_endFile() {
    _run = nullptr;
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "Parsing of file ", _filePath, " successfuly done!", _line);
}

Node* Parser2::_addNode(int kind, Args& args, bool push) {
    Node* node = CreateTreeNode(kind, *_current, this);
    if (!args.empty()) node->InitData(args);
    args.clear();
    return _attach(node, push);
}

// The new node becomes the last subnode of the current node and, with push,
// the current node itself, so that the tokens that follow fill it.
Node* Parser2::_attach(Node* node, bool push) {
    _current->AddSubnode(node);
    _last = node;
    if (push) {
        TLOG(_____LOGGER::Debug, "cJass::Parser2::_addNode", "Pushing node", NodeTypeName(_last));
        _current = _last;
    }
    return _last;
}

// What InitData does with a list of one to three texts. Inline: most nodes
// are operations made by _add.
inline void Parser2::_initOperation(OperationObject& node, std::initializer_list<std::string_view> texts) {
    const std::string_view* text = texts.begin();
    node.Init(text[0], texts.size() > 1 ? text[1] : std::string_view(), texts.size() > 2 ? text[2] : std::string_view());
}

// Operations, by far the most nodes, take their key and texts directly;
// other nodes get their argument list built in a list that is reused.
Node* Parser2::_add(int kind, bool push, std::initializer_list<std::string_view> texts) {
    if (kind == KindOperation && !std::empty(texts) && texts.size() <= 3) {
        OperationObject* node = CreateTreeOperation(*_current, this);
        _initOperation(*node, texts);
        return _attach(node, push);
    }
    _scratch.clear();
    for (std::string_view text : texts) _scratch.emplace_back(text);
    return _addNode(kind, _scratch, push);
}

void Parser2::_reinit(Node* node, std::initializer_list<std::string_view> texts) {
    if (node->GetKind() == KindOperation && !std::empty(texts) && texts.size() <= 3) {
        _initOperation(*static_cast<OperationObject*>(node), texts);
        return;
    }
    _scratch.clear();
    for (std::string_view text : texts) _scratch.emplace_back(text);
    node->InitData(_scratch);
    _scratch.clear();
}

void Parser2::_pop() {
    if (Node* parent = _current->GetParent()) {
        TLOG(_____LOGGER::Debug, "cJass::Parser2::_pop", "Popping node", NodeTypeName(_current));
        _current = parent;
    } else {
        TLOG(_____LOGGER::Warning, "cJass::Parser2::_pop", "Attempted to pop root node!");
    }
}

void Parser2::_addTypeName(const std::string& name) {
    _typeNames.push_back(name);
    _typeNameSet.insert(name);
}

}  // namespace cJass
