// The parser object: one per process. It reads a script file as bytes, cuts
// it into tokens and grows the file's syntax tree under _root through the
// token handler; the tree then writes itself as Lua through this object's
// sink.
//
// The work is split by concern: Parser2.cpp (the object, the node stack and
// the per-file driver), Lexer.cpp (bytes to tokens), TokenClassifier.cpp
// (token kinds), HandlerCommon.cpp (the steps every token goes through,
// comments), Declarations.cpp (top level: globals, defines, types, constants,
// function headers), ClassBody.cpp (struct and class bodies), BodyDispatch.h,
// Statements.cpp, StatementEnds.cpp and Expressions.cpp (function and method
// bodies).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "nodes/RootNode.h"
#include "nodes/TextSet.h"
#include "parser/HandlerState.h"
#include "parser/LineOrigins.h"
#include "parser/ParserTypes.h"
#include "parser/ScriptText.h"
#include "parser/TokenText.h"
#include "support/Logger.h"
#include "support/OutputInterface.h"
#include "vjass/Stage.h"

namespace cJass {

class OperationObject;
class PiecePreparation;
class PieceTurns;
struct PiecePart;

// A token kind as one bit of a set of kinds (every kind is below 64).
constexpr std::uint64_t KindBit(TokenKind kind) { return std::uint64_t{1} << static_cast<unsigned>(kind); }

class Parser2 : public OutputInterface {
public:
    Parser2();
    ~Parser2() override;

    // Parses one file into _root. A missing path or a path that is not a
    // regular file logs "Unable to open file" and leaves the previous tree.
    // Any error while parsing is logged with its position and raised again.
    // Returns false when the file was not read (nothing was reset).
    bool Parse(const std::string& path, const ProgressCallback& progress);
    // Parse in two steps: the file read (false as Parse, and nothing read),
    // then parsed. A folder run reads its files first to learn whether any
    // uses vJass (LoadedUsesVJass), and parses them afterwards.
    bool LoadScript(const std::string& path);
    void ParseLoaded(const std::string& path, const ProgressCallback& progress) { _parseContent(path, progress); }
    bool LoadedUsesVJass() const;
    std::size_t LoadedSize() const { return _content.size(); }
    void ForgetLoaded() { _content.Adopt({}); }
    // Parses bytes already in memory, as if they were the content of a file
    // named path (fuzzing, benchmarks, tests).
    void ParseContent(std::string content, const std::string& path, const ProgressCallback& progress);

    // A folder run is one map's sources: its files are all read first, so
    // that what one of them defines in vJass (textmacros, modules,
    // libraries, structs) is known in the others. EndRun forgets it; a Parse
    // outside a run knows only its own file.
    void BeginRun(const std::vector<std::string>& paths);
    void EndRun();
    // Whether a file of the current run uses vJass (then every file of the
    // run goes through the stage, with what the others define).
    bool RunUsesVJass() const { return _inRun && _stageRun.Needed(); }
    // Joins a run whose files were all read and none of which uses vJass
    // (another parser's run): the files then skip the stage without being
    // read for it again.
    void JoinPlainRun() {
        _stageRun.Clear();
        _inRun = true;
    }

    // Whether the next Parse writes each top-level declaration as soon as
    // it is complete and frees it (see _parseContent). Off by default: the
    // tree is then whole after Parse, for those who look at it.
    void StreamTopLevel(bool on) { _streamTopLevel = on; }
    // For tests: how much of the arena the finished nodes fill before they
    // are written (0: before every top-level node), and whether a missed
    // later declaration makes the file be translated again (off, the
    // streamed text stays, to show what it would have missed).
    struct StreamingOptions {
        // Often enough that the tree stays small and in the cache, seldom
        // enough that a batch costs little.
        std::size_t batchBytes = 256 * 1024;
        bool translateAgainOnMiss = true;
    };
    void SetStreamingOptions(const StreamingOptions& options) { _streaming = options; }
    // Whether a streamed Parse of a large plain file may cut it into pieces
    // parsed on threads of their own (_parseInPieces). Only for runs whose
    // log keeps warnings and worse: a piece's entries are held until the
    // pieces are known to agree.
    void AllowPieces(bool on) { _allowPieces = on; }
    // For tests and fuzzing: pieces of a few bytes try every cut an input
    // offers.
    struct PieceOptions {
        // A piece is worth a thread from this size on: a smaller one is
        // parsed in about the time a thread takes to start and join.
        std::size_t minPiece = 64 * 1024;
        std::size_t bytesPerPiece = 96 * 1024;  // the share of a file each piece takes at least
        std::size_t maxPieces = 4;              // after the first
    };
    void SetPieceOptions(const PieceOptions& options) { _pieceOptions = options; }
    // The last Parse was made in pieces (for tests).
    bool ParsedInPieces() const { return !_pieces.empty(); }
    // Frees the tree of the last Parse, the pieces' trees too.
    void FreeTree() {
        _root.Reset();
        _pieces.clear();
    }
    // The last Parse streamed, but a lookup had missed a name declared
    // further down, so the file was translated again whole.
    bool TranslatedWholeAgain() const { return _translatedWholeAgain; }

    RootNode& Root() { return _root; }
    const std::string& FilePath() const { return _filePath; }
    OutputInterface& Sink() { return *this; }

    // Node stack operations used by the token handler. The argument list is
    // consumed (left empty).
    Node* _addNode(int kind, Args& args, bool push);
    // The parent becomes the current node. Inline, with its log entries out
    // of line: a node is popped for nearly every statement and argument.
    void _pop() {
        Node* parent = _current->GetParent();
        if (!parent) [[unlikely]] return _logPopRoot();
        if (_____LOGGER::GlobalLogger().Wants(_____LOGGER::Debug)) [[unlikely]] _logPop(_current);
        _current = parent;
    }

    // The kind of a token; consults the type names declared in this file.
    TokenKind _classifyToken(std::string_view token) const;
    // The same, told by the lexer that the token is known to have the shape
    // of an identifier (it is then one unless it is a word of its own).
    TokenKind _classifyToken(std::string_view token, bool identifierShaped) const;
    [[gnu::noinline]] TokenKind _classifyOther(std::string_view token) const;
    // The same for a token the lexer knows to be digits and dots only: a
    // number, or the ".", the only word of that shape (a type name declared
    // so still wins). Inline: on the path of every number.
    TokenKind _classifyNumber(std::string_view token) const {
        if (_isTypeName(token)) return TokenKind::TypeName;
        if (token.size() == 1 && token[0] == '.') return TokenKind::Dot;
        return TokenKind::Literal;
    }

    // Test hook: sees every call of the token handler (the token as the lexer
    // hands it over, and the delimiter class, None for a plain flush).
    std::function<void(std::string_view token, CharClass cls)> tokenObserver;

    // Benchmarks (Benchmarks.cpp). LexOnly runs the lexer over the content
    // with a token handler that only opens comments. RecordTokens parses the
    // content and returns every call of the token handler with the lexer's
    // state at that moment; ReplayTokens makes those calls again on the
    // same content, without the lexer.
    struct RecordedToken {
        std::string text;
        CharClass cls;
        bool inString, inBlockComment, inLineComment, inRawCode;
        std::uint64_t line;
        std::size_t pos, lineStart;
        bool lineStartBeforeFile;
        std::size_t columnAdjust;
    };
    void LexOnly(std::string content, const std::string& path);
    std::vector<RecordedToken> RecordTokens(std::string content, const std::string& path);
    void ReplayTokens(const std::vector<RecordedToken>& tokens, std::string content, const std::string& path);

    ScriptText _content;  // the file's bytes and a NUL
    TokenText _token;
    RootNode _root;
    Node* _current;
    Node* _last;
    std::uint64_t _line = 0;
    std::uint64_t _column = 0;  // read through _currentColumn()
    bool _columnFixed = true;
    std::string _filePath;
    bool _strictMode = false;
    std::vector<std::string> _typeNames;

private:
    // The driver's steps around the lexer (Parser2.cpp).
    void _parseContent(const std::string& path, const ProgressCallback& progress);
    void _startFile(const std::string& path, ParseRun& run, bool wholeTree = true,
                    std::size_t treeBytes = static_cast<std::size_t>(-1));
    void _lexFile(const ProgressCallback& progress, std::int64_t total, bool streaming);
    void _translateWholeAgain(const std::string& path, const ProgressCallback& progress, std::int64_t total,
                              const vjass::StageOutput& lowered);
    [[noreturn]] void _failFile(const std::exception& error);
    // Parsing in pieces (PieceParse.cpp).
    struct PieceOutcome;
    struct PieceSeeds;
    struct BoundaryState;
    bool _mayParseInPieces(const ProgressCallback& progress) const;
    bool _parseInPieces(const std::string& path, vjass::StageOutput& lowered);
    void _parseFirstPiece(const std::string& path, vjass::StageOutput& lowered, ParseRun& run, std::size_t end,
                          PieceOutcome& outcome);
    bool _dropPieces(PieceTurns& turns, std::vector<std::thread>& threads);
    void _learnBoundary(const std::string& path, PieceOutcome& outcome);
    void _parsePiece(const Parser2& file, const std::string& path, const PieceSeeds& seeds, std::size_t from,
                     std::size_t to, std::uint64_t line, PieceOutcome& outcome);
    void _lexPiece(std::size_t from, std::size_t to);
    bool _piecesAgree(const std::vector<PieceOutcome>& outcomes, const std::vector<PiecePart>& parts) const;
    void _joinPieces();
    void _finishStreamedPiece();
    // Writes a batch of a streamed file; notes whether the writing logged
    // an entry (a piece of a file is then parsed again in one go).
    template <typename Write>
    void _writeBatch(Write write) {
        std::string* held = _____LOGGER::Logger::HeldLinesOfThisThread();
        const std::size_t before = held ? held->size() : 0;
        write();
        if (held && held->size() != before) _loggedWhileWriting = true;
    }
    bool _loggedWhileWriting = false;
    BoundaryState _boundaryState() const;
    void _enterBoundaryState(const BoundaryState& boundary);
    void _endFile();
    // The vJass stage over _content, when the file (or its run) uses vJass.
    vjass::StageOutput _lowerVJass();
    // The line of the user's file that the current line came from.
    std::uint64_t _sourceLine() const;
    void _installScriptNames(vjass::StageOutput& lowered);
    void _learnStageTypes(const vjass::StageOutput& lowered);

    // Streaming: before a node joins the root, the finished top-level
    // nodes may be written and freed.
    void _beforeTopLevelNode() {
        if (_current == &_root && _root.Streamed()) _flushTopLevel();
    }
    void _flushTopLevel();
    bool _handlerHoldsTreeNodes() const;
    // _addNode and InitData with an argument list built in a list that is
    // reused, so adding a node allocates no list.
    Node* _add(int kind, bool push, std::initializer_list<std::string_view> texts);
    void _reinit(Node* node, std::initializer_list<std::string_view> texts);
    // The new node becomes the last subnode of the current node and, with
    // push, the current node itself, so that the tokens that follow fill
    // it. Inline, with its log entry out of line: every node of the file is
    // attached here.
    Node* _attach(Node* node, bool push) {
        _current->AddSubnode(node);
        _last = node;
        if (push) {
            if (_____LOGGER::GlobalLogger().Wants(_____LOGGER::Debug)) [[unlikely]] _logPush(node);
            _current = node;
        }
        return node;
    }
    [[gnu::noinline]] static void _logPush(const Node* node);
    [[gnu::noinline]] static void _logPop(const Node* node);
    [[gnu::noinline]] static void _logPopRoot();
    // _add(KindOperation, false, {"I", name}), and the same with "C" and
    // "o": the operations of expressions, made without an argument list.
    Node* _addId(std::string_view name);
    Node* _addConstant(std::string_view literal);
    Node* _addOperator(std::string_view op);
    void _addNewLine();  // _add(KindOperation, false, {"N"})
    void _initOperation(OperationObject& node, std::initializer_list<std::string_view> texts);

    // Lexer (Lexer.cpp).
    void _runLexer(const ProgressCallback& progress, std::int32_t total);
    void _startLine(std::size_t i);
    [[gnu::noinline]] void _logLine() const;
    // The whole file, byte by byte when a receiver follows the lines, else
    // with names, numbers and blanks taken a run at a time.
    template <bool kFollowLines>
    void _lexBytes(const ProgressCallback& progress, std::int32_t total);
    bool _modeByte(const unsigned char* data, std::size_t size, std::size_t& i);
    // The bytes of each class outside the modes (_operatorByte also in a
    // block comment); at points to the byte.
    void _lineEndByte();
    void _blankByte(const unsigned char* at);
    bool _letterByte(const unsigned char* at, bool mayStartRun);
    bool _digitByte(const unsigned char* at, bool mayStartRun);
    std::size_t _operatorByte(const unsigned char* data, std::size_t size, std::size_t i, bool handedOver = false);
    void _dotByte(const unsigned char* at);
    void _quoteByte(const unsigned char* at);
    // The runs taken at once without a progress receiver; they return the
    // index of the last byte taken.
    std::size_t _blankRun(const unsigned char* data, std::size_t size, std::size_t i);
    std::size_t _nameRun(const unsigned char* data, std::size_t size, std::size_t i);
    std::size_t _decimalRun(const unsigned char* data, std::size_t size, std::size_t i);
    [[gnu::noinline]] std::size_t _commentAfterBlank(const unsigned char* data, std::size_t size, std::size_t i);
    std::size_t _lineEndAfterName(const unsigned char* data, std::size_t size, std::size_t i);
    // The byte at `at` in the content, which the class dispatch adds to the
    // token.
    void _append(const unsigned char* at) {
        _token.Extend(reinterpret_cast<const char*>(at), 1);
        _run->shape.Append(*at);
    }
    // The byte at `at`, which a mode (string, comment, raw code) adds to its
    // text.
    void _appendText(const unsigned char* at) {
        _token.Extend(reinterpret_cast<const char*>(at), 1);
        _run->shapeValid = false;
    }
    std::size_t _appendRun(const unsigned char* data, std::size_t from, std::size_t to);
    // Hands the token over. An empty token outside strings and line
    // comments means nothing to the handler, which would return at once.
    void _flush();
    void _flushToken();
    void _splitOperatorRun();
    void _endLineComment(bool lineEnd);
    // The column of the byte being handled. Every token makes it the one
    // of the lexer's position (_columnFromLexer), which only messages read:
    // it is worked out when one asks, as the lexer's position and line do
    // not move while a token is handled. Fixed columns (the start of a file,
    // the end of its content) are kept in _column.
    void _columnFromLexer() { _columnFixed = false; }
    void _setColumn() {
        _column = _lexerColumn();
        _columnFixed = true;
    }
    std::uint64_t _lexerColumn() const {
        const std::size_t column = _lineStartBeforeFile ? _pos + 2 : _pos - _lineStart + 1;
        return column - _columnAdjust;
    }
    std::uint64_t _currentColumn() const { return _columnFixed ? _column : _lexerColumn(); }
    void _resetShape() {
        _run->shape.Reset();
        _run->shapeValid = true;
    }

    // Handler entry and common steps (HandlerCommon.cpp).
    void _handleToken(CharClass cls);
    void _observeToken(CharClass cls);
    void _handleUnobservedToken(CharClass cls);
    void _handleName();
    void _handleNameOfTable();
    void _handleNameOfKind();
    void _handleOtherWord(bool numDot);
    bool _droppedConstant() const;
    void _endToken();
    enum class DelimiterStep { Handle, Finish, Drop };
    DelimiterStep _readDelimiter(CharClass cls);
    void _handleDelimiter(CharClass cls);
    void _handleModeToken(CharClass cls);
    // The text of a comment that only becomes a comment (see _handleModeToken).
    bool _isPlainCommentText() const;
    void _dispatchToken();
    void _commentAtTopLevel();
    void _finishToken();
    void _addTypeName(const std::string& name);
    // The token is a word that JASS allows as a name but that this parser
    // otherwise reads as a cJass or vJass keyword (do, while, whilenot, for,
    // class, struct, method, static, private, public, lambda, allocate,
    // evaluate, endstruct, endmethod, this) or as a type only the dialects
    // define (int, float, bool, void, long, double, thistype).
    bool _keywordMayBeName() const {
        if (kKeywordsThatMayBeNames & KindBit(_state.kind)) return true;
        return _state.kind == TokenKind::TypeName && _typeWordMayBeName();
    }
    // The words above but the type words, as a set of their kinds.
    static constexpr std::uint64_t kKeywordsThatMayBeNames =
        KindBit(TokenKind::Do) | KindBit(TokenKind::While) | KindBit(TokenKind::WhileNot) | KindBit(TokenKind::For) |
        KindBit(TokenKind::Class) | KindBit(TokenKind::Method) | KindBit(TokenKind::EndMethod) |
        KindBit(TokenKind::EndStruct) | KindBit(TokenKind::Private) | KindBit(TokenKind::Public) |
        KindBit(TokenKind::Static) | KindBit(TokenKind::Evaluate) | KindBit(TokenKind::Allocate) |
        KindBit(TokenKind::Lambda) | KindBit(TokenKind::This);
    bool _typeWordMayBeName() const;
    // The byte after the current token and the blanks after it (NUL at the
    // end of the content).
    unsigned char _peekAfterToken() const;
    bool _isTypeName(std::string_view name) const { return _typeNameSet.contains(name); }

    // Top-level declarations (Declarations.cpp).
    void _topLevelRules();
    void _topLevelState();
    void _functionHeaderRule();
    void _shortFunctionHeaderRule();
    void _typeDeclarationRule();
    void _constantDeclarationRule();
    void _globalsRule();
    void _definesRule();
    void _initialValueRule();
    void _startFunctionHeader();
    void _createFunction(bool push);
    [[noreturn]] void _badName();

    // Struct and class bodies (ClassBody.cpp).
    void _classBodyRules();
    void _memberRule();
    void _methodHeaderRule();

    // Statements (BodyDispatch.h, Statements.cpp, StatementEnds.cpp).
    void _bodyRules();
    void _fullBodyRules();
    void _ruleInFirstArgument();
    void _ignoreWord();
    void _statementRule(bool isLocal, bool isInit);
    void _endOfLine(bool isComment, bool isLocal, bool isInit);
    void _semicolonRule(bool isLocal, bool isInit);
    void _blockEnd();
    void _markLineBreak(bool isComment);
    // A statement's first token opens its wrapper; inline, since most
    // tokens of a statement are not its first.
    void _startStatement() {
        StatementFrame& frame = _state.Frame();
        if (_state.inGlobalInitializer || frame.wrapped || !frame.atStatementStart) return;
        _openStatement(frame);
    }
    void _openStatement(StatementFrame& frame);
    void _closeLocalVariable();
    void _finishStatement();
    void _closeCondition();
    void _closeBranch();
    void _endInitialValue();
    // _add(KindComment, false, {text}), without a list of copies.
    Node* _addComment(std::string_view text);
    void _localDeclarationStart();
    bool _nameExpected(bool isLocal);

    // Expressions (Expressions.cpp).
    void _expressionRule();
    void _literalRule();
    void _identifierRule();
    void _typeNameAsValue();
    void _lambdaTypeName();
    void _operatorRule();
    void _dotRule();
    void _incrementRule();
    void _compoundAssignRule();
    void _openParenRule();
    void _closeParenRule();
    void _commaRule();
    void _openBracketRule();
    void _closeBracketRule();
    void _evaluateRule();
    void _allocateRule();
    void _openArgument();
    void _openFirstArgument();

    void _openCommentOnly();

    // Position pieces "(", line, ":", column, ")" are logged with messages.
    void _warnAt(const char* message);

    TokenHandlerState _state;
    ParseRun* _run = nullptr;
    Args _scratch;
    // Lookup side of _typeNames (heterogeneous, so a token is looked up
    // without being copied).
    FilteredTextSet _typeNameSet;
    // Where the current line began, for the column; and the bytes of this
    // line that the lexer skipped without counting (the "/" of "*/").
    std::size_t _pos = 0;  // index of the byte being handled
    std::size_t _lineStart = 0;
    bool _lineStartBeforeFile = true;
    std::size_t _columnAdjust = 0;
    bool _logEachLine = false;  // Debug entries are wanted: each line is logged
    bool _lexOnly = false;      // LexOnly is running

    // The part of _content the lexer reads (all of it but for a piece).
    std::size_t _lexBegin = 0;
    std::size_t _lexEnd = static_cast<std::size_t>(-1);
    bool _allowPieces = false;
    PieceOptions _pieceOptions;
    // The parsers of the second and later pieces of the last Parse, whose
    // trees the root writes after its own.
    std::vector<std::unique_ptr<Parser2>> _pieces;
    std::unique_ptr<ParseRun> _pieceRun;  // a piece parser's working state

    vjass::StageRun _stageRun;
    bool _inRun = false;
    bool _streamTopLevel = false;
    StreamingOptions _streaming;
    bool _translatedWholeAgain = false;
    // Line i of the text being parsed came from line _lineOrigin.Of(i) of
    // the user's file (0-based); empty when the text is the file itself.
    LineOrigins _lineOrigin;
};

// The one parser object of the process.
extern Parser2* g_Parser;

}  // namespace cJass
