#define TARVELIN_LOG_SOURCE "cJassParser2.cpp"
// The parser object itself: construction from the settings, the per-file
// driver (read, reset, count lines, run the lexer, report errors with their
// position), and the node stack through which the token handler grows the
// tree.
#include "parser/Parser2.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "nodes/FunctionNodes.h"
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
    if (!LoadScript(path)) return false;
    _parseContent(path, progress);
    return true;
}

bool Parser2::LoadScript(const std::string& path) {
    if (platform::StatPath(path) != platform::PathType::Regular) {
        TLOG(_____LOGGER::Critical, "cJass::Parser2::Parse", "Unable to open file", path);
        return false;
    }
    _pieces.clear();  // their trees hold views of the content
    if (!_content.Read(path)) throw std::runtime_error("Unable to open file " + path);
    return true;
}

bool Parser2::LoadedUsesVJass() const { return vjass::UsesVJass(std::string_view(_content.data(), _content.size())); }

void Parser2::ParseContent(std::string content, const std::string& path, const ProgressCallback& progress) {
    _pieces.clear();  // their trees hold views of the content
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
        _stageRun.LearnOnly(text);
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
    _lineOrigin.Assign(out.source.origin);
    out.source.origin = {};
    _content.Adopt(std::move(out.source.text));
    // A file of its own: what the stage learned of it (its structs, names,
    // definitions) is read no more, and would stay while the file is parsed.
    if (!_inRun) _stageRun.Clear();
    // The stage's working texts and tables are freed: the memory goes back
    // to the system rather than waiting in the heap while the file is
    // parsed.
    platform::ReturnFreedMemory();
    return out;
}

std::uint64_t Parser2::_sourceLine() const {
    if (_lineOrigin.Empty() || _line == 0) return _line;
    return static_cast<std::uint64_t>(_lineOrigin.Of(static_cast<std::size_t>(_line - 1))) + 1;
}

// There are two ways through a file. The whole tree: the file is parsed
// into one tree, prepared at once (every declaration is known before any
// body is typed: cJass and defines may use names declared further down),
// and written when the driver asks. This is what anyone who looks at the
// tree after Parse needs: the tests that inspect Root(), the benchmarks, and
// the window, which shows nodes written of nodes total.
//
// Streaming (StreamTopLevel, the console's way): each batch of finished
// top-level declarations is prepared, written to text the sink keeps and
// freed while the parse goes on, so that the memory a translation needs is
// the text and the largest declaration, not the file's tree. Its text is
// the whole tree's unless a lookup missed a name that the file declares
// later (plain JASS declares before use, so this is rare): then the kept
// text is thrown away and the file is translated again whole.
void Parser2::_parseContent(const std::string& path, const ProgressCallback& progress) {
    _lineOrigin.Clear();
    _translatedWholeAgain = false;
    vjass::StageOutput lowered = _lowerVJass();
    const bool stream = _streamTopLevel;
    if (stream && _mayParseInPieces(progress) && _parseInPieces(path, lowered)) return;
    ParseRun run;
    _startFile(path, run, !stream);
    _installScriptNames(lowered);
    // The total of lines is only ever shown to a progress receiver.
    const std::int64_t total = progress ? CountLines(_content) : 0;
    if (stream) _root.BeginStreaming();
    _lexFile(progress, total, stream);
    if (stream) {
        _root.FinishStreaming();
        if (!_root.References().LaterDeclarationMissed() || !_streaming.translateAgainOnMiss) return _endFile();
        _translateWholeAgain(path, progress, total, lowered);
    }
    PrepareTree(_root);
    _endFile();
}

void Parser2::_lexFile(const ProgressCallback& progress, std::int64_t total, bool streaming) {
    try {
        _runLexer(progress, static_cast<std::int32_t>(total));
    } catch (const std::exception& e) {
        if (streaming) DropCaptured();  // nothing of a failed file is written
        _failFile(e);
    }
}

// The streamed text missed a later declaration: the same content again,
// into one tree. The stage's names stay; all else starts afresh.
void Parser2::_translateWholeAgain(const std::string& path, const ProgressCallback& progress, std::int64_t total,
                                   const vjass::StageOutput& lowered) {
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "A name is used before it is declared; translating",
         path, "again as a whole");
    _translatedWholeAgain = true;
    ScriptNames names = std::move(_root.Names());
    ParseRun run;
    _startFile(path, run, true);
    _root.Names() = std::move(names);
    _learnStageTypes(lowered);
    _lexFile(progress, total, false);
}

// Once the file's content is in place: empties the tree, the declared type
// names and the handler's position, hands the handler its opening call and
// logs the start; run holds the working state of this one call. A whole
// tree gets its arena sized for the file at once; a streamed one needs only
// small blocks, used again and again.
void Parser2::_startFile(const std::string& path, ParseRun& run, bool wholeTree, std::size_t treeBytes) {
    _current = &_root;
    _last = &_root;
    _root.Reset();
    if (wholeTree) _root.Arena()->ExpectBytes(std::min(treeBytes, _content.size()) * kTreeBytesPerScriptByte);
    _typeNames.clear();
    _typeNameSet.clear();

    _filePath = path;
    _line = 1;
    _column = 1;
    _columnFixed = true;
    _token.clear();
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "Parsing file", path);

    _run = &run;
    _state.Reset();
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "Starting parse of \"", path, "\"");
    TLOG(_____LOGGER::Debug, "cJass::Parser2::Parse", "Parsing line", "1");
}

// An error while the characters were handled: its position, then the error
// again for the driver.
[[noreturn]] void Parser2::_failFile(const std::exception& error) {
    _run = nullptr;
    TLOG(_____LOGGER::Warning, "cJass::Parser2::Parse", "Possible problem on", "(", _sourceLine(), ":", _currentColumn(), ")",
         ".");
    throw std::runtime_error(error.what());
}

// What the vJass stage tells the Lua writer goes to the root, whose nodes
// take their Lua names from it while the file is parsed.
void Parser2::_installScriptNames(vjass::StageOutput& lowered) {
    ScriptNames& names = _root.Names();
    // The stage's output stays alive through the parse (a file translated
    // again learns its types again): its table is let go once read.
    lowered.luaNames.ForEach([&names](std::string made, std::string lua) {
        names.SetLuaName(std::move(made), std::move(lua));
    });
    { vjass::LuaNames gone = std::move(lowered.luaNames); }  // (assigning {} would keep its room)
    for (std::string& table : lowered.classTables) names.AddClassTable(std::move(table));
    lowered.classTables = {};
    names.SetInitializers(std::move(lowered.initializers));
    names.SetHelpers(std::move(lowered.luaHelpers));
    _learnStageTypes(lowered);
}

void Parser2::_learnStageTypes(const vjass::StageOutput& lowered) {
    // A type the script declares with that the parser does not know yet (a
    // newer game type, a type from another file) is a type all the same.
    for (const std::string& type : lowered.typeNames)
        if (_classifyToken(type) == TokenKind::Identifier) _addTypeName(type);
    UseScriptNames(&_root.Names());
}

void Parser2::_endFile() {
    _run = nullptr;
    TLOG(_____LOGGER::Info, "cJass::Parser2::Parse", "Parsing of file ", _filePath, " successfuly done!", _line);
}

// The finished top-level nodes are written and freed when they fill a
// batch, unless the handler still holds one of them (a function still
// being read, a comment held back, a saved position inside a call or an
// index, possible in unbalanced input): they then wait for a later batch.
void Parser2::_flushTopLevel() {
    if (_root.Arena()->BytesUsed() < _streaming.batchBytes || _handlerHoldsTreeNodes()) return;
    // The last argument opened is remembered but never read again.
    _state.pendingNode = nullptr;
    _writeBatch([this] { _root.WriteAndFreeSubnodes(); });
    _last = &_root;
}

bool Parser2::_handlerHoldsTreeNodes() const {
    const TokenHandlerState& st = _state;
    // A native leaves the root as the current function.
    return (st.currentFunction && st.currentFunction != &_root) || st.pendingComment || !st.savedCurrent.empty() ||
           !st.savedLast.empty() || !st.savedLastForArguments.empty();
}

Node* Parser2::_addNode(int kind, Args& args, bool push) {
    _beforeTopLevelNode();
    Node* node = CreateTreeNode(kind, *_current, this);
    if (!args.empty()) node->InitData(args);
    args.clear();
    return _attach(node, push);
}

void Parser2::_logPush(const Node* node) {
    TLOG(_____LOGGER::Debug, "cJass::Parser2::_addNode", "Pushing node", NodeTypeName(node));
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
        _beforeTopLevelNode();
        OperationObject* node = CreateTreeOperation(*_current, this);
        _initOperation(*node, texts);
        return _attach(node, push);
    }
    _scratch.clear();
    for (std::string_view text : texts) _scratch.emplace_back(text);
    return _addNode(kind, _scratch, push);
}

Node* Parser2::_addComment(std::string_view text) {
    _beforeTopLevelNode();
    Node* node = CreateTreeNode(KindComment, *_current, this);
    static_cast<Comment*>(node)->SetText(text);
    return _attach(node, false);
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


void Parser2::_logPop(const Node* node) {
    TLOG(_____LOGGER::Debug, "cJass::Parser2::_pop", "Popping node", NodeTypeName(node));
}

void Parser2::_logPopRoot() { TLOG(_____LOGGER::Warning, "cJass::Parser2::_pop", "Attempted to pop root node!"); }

void Parser2::_addTypeName(const std::string& name) {
    _typeNames.push_back(name);
    _typeNameSet.insert(name);
}

}  // namespace cJass
