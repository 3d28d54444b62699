// The state the token handler keeps between tokens: one record of flags and
// texts, the statement frames of the open blocks and the stacks of open
// calls and indexes, plus the working state of one Parse call (lexer modes,
// the argument list being collected, the block-state stack). Everything here
// is reset at the start of every file.
//
// The stacks are read through accessors that treat an empty stack as false
// or 0 and ignore changes to it: unbalanced input (a stray block end that
// closes a function early) can leave a stack empty while a later rule still
// consults it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/Node.h"
#include "nodes/ShortText.h"
#include "parser/CharClasses.h"
#include "parser/ParserTypes.h"
#include "parser/TokenText.h"
#include "support/SmallCopy.h"

namespace cJass {

// Make a text the one byte c, or put c in front of it. Written so rather
// than as text = "," or text.insert(0, "\n"): GCC 12 at -O3 takes those for
// an overlapping copy inside std::string and warns (-Wrestrict) where
// nothing overlaps.
inline void SetToByte(std::string& text, char c) { text.assign(1, c); }
inline void PutInFront(std::string& text, char c) { text.insert(text.begin(), c); }
inline void SetToByte(TokenText& text, char c) { text.SetByte(c); }
inline void PutInFront(TokenText& text, char c) { text.PushFront(c); }

struct StatementFrame {
    bool wrapped = false;
    bool atStatementStart = true;
    bool inInitializer = false;
    bool statementOpen = false;

    bool operator==(const StatementFrame&) const = default;
};

// The fields of the handler's state, copied and compared as they are.
struct TokenHandlerFields {
    TokenKind kind = TokenKind::None;
    TokenKind prevKind = TokenKind::None;
    TokenKind prevSignificantKind = TokenKind::None;
    std::int64_t nativeLine = -1;
    bool skipLine = false;
    bool inClass = false;
    bool classNameSeen = false;
    bool memberInProgress = false;
    bool methodHeader = false;
    bool takesSeen = false;
    bool returnsSeen = false;
    bool staticSeen = false;
    bool arraySeen = false;
    bool afterEquals = false;
    bool inMemberBrackets = false;
    bool inGlobalBrackets = false;
    // Side by side: the body rules ask for both at every token, in one load
    // (InArraySizeOrHeaderBreak).
    bool inLocalArraySize = false;
    bool headerLineBreak = false;
    bool inGlobalInitializer = false;
    bool inHeader = false;
    bool blockOpenedByKeyword = false;
    bool closeAfterBrace = false;
    bool lambdaMode = false;
    bool hasPendingComment = false;
    std::string localName;
    std::string localType;
    std::string localArraySize;
    std::string pendingOperator;
    Node* currentFunction = nullptr;
    Node* pendingNode = nullptr;  // the tree's arena owns them
    Node* pendingComment = nullptr;
    std::vector<StatementFrame> frames;
    std::vector<std::int64_t> argumentCounts;
    std::vector<Node*> savedCurrent;
    std::vector<Node*> savedLast;
    std::vector<Node*> savedLastForArguments;
    // What Frame() hands out for an empty stack; for Frame() alone (public
    // all the same: a record whose fields share one access has a layout
    // that InArraySizeOrHeaderBreak may rely on).
    StatementFrame scratchFrame;

    // Every field, so that a field added later is compared too (the
    // boundaries of a file parsed in pieces are checked so).
    bool operator==(const TokenHandlerFields&) const = default;
    // Frame() sets the scratch frame before it hands it out: what it holds
    // between calls means nothing, and is made the same here before states
    // are compared.
    void SettleScratch() { scratchFrame = StatementFrame{false, false, false, false}; }

    bool InArraySizeOrHeaderBreak() const {
        std::uint16_t both;
        std::memcpy(&both, reinterpret_cast<const unsigned char*>(this) + offsetof(TokenHandlerFields, inLocalArraySize),
                    sizeof both);
        return both != 0;
    }
};

struct TokenHandlerState : TokenHandlerFields {
    // The top of frames, or null when it is empty, kept at hand: asked for
    // at most tokens of a body. Set where frames changes.
    StatementFrame* topFrame = nullptr;

    TokenHandlerState() = default;
    // A copy points at its own stack's top. (A move takes the stack's
    // storage along, so topFrame stays right.)
    TokenHandlerState(const TokenHandlerState& other) : TokenHandlerFields(other) { PointAtTopFrame(); }
    TokenHandlerState& operator=(const TokenHandlerState& other) {
        TokenHandlerFields::operator=(other);
        PointAtTopFrame();
        return *this;
    }
    TokenHandlerState(TokenHandlerState&&) = default;
    TokenHandlerState& operator=(TokenHandlerState&&) = default;
    // Takes on copied fields (a piece's start, see PieceBoundary.cpp).
    TokenHandlerState& operator=(const TokenHandlerFields& fields) {
        TokenHandlerFields::operator=(fields);
        PointAtTopFrame();
        return *this;
    }

    // Every field back to its reset value, every stack emptied.
    void Reset() { *this = TokenHandlerState{}; }

    // The top frame; an empty stack reads as a frame of false flags, and
    // changes made through it are dropped.
    StatementFrame& Frame() {
        if (!topFrame) {
            scratchFrame = StatementFrame{false, false, false, false};
            return scratchFrame;
        }
        return *topFrame;
    }
    void PushFrame() {
        frames.push_back(StatementFrame{});
        topFrame = &frames.back();
    }
    void PopFrame() {
        if (!frames.empty()) frames.pop_back();
        topFrame = frames.empty() ? nullptr : &frames.back();
    }

    std::int64_t TopArgumentCount() const { return argumentCounts.empty() ? 0 : argumentCounts.back(); }
    void AddArgument() {
        if (!argumentCounts.empty()) ++argumentCounts.back();
    }
    void PopArgumentCount() {
        if (!argumentCounts.empty()) argumentCounts.pop_back();
    }

    static Node* Top(const std::vector<Node*>& stack) { return stack.empty() ? nullptr : stack.back(); }
    static void Pop(std::vector<Node*>& stack) {
        if (!stack.empty()) stack.pop_back();
    }


private:
    void PointAtTopFrame() { topFrame = frames.empty() ? nullptr : &frames.back(); }
};

// The text of the previous token. Most tokens are views of the content or
// of a fixed byte, which stay in place while the file is parsed: the view
// is kept. Any other text is copied, into the object itself when it is
// short (a few stores, where a string's assignment would cost calls), else
// into the string.
class TokenCopy {
public:
    TokenCopy() = default;
    // Not copied: the view may be of the object's own bytes.
    TokenCopy(const TokenCopy&) = delete;
    TokenCopy& operator=(const TokenCopy&) = delete;

    void Assign(const TokenText& token) {
        if (token.IsView()) {
            view_ = token.View();
            return;
        }
        AssignCopy(token.View());
    }
    void Assign(std::string_view text) {
        Copy(text);
        view_ = size_ <= kInline ? std::string_view(inline_, size_) : std::string_view(long_);
    }
    std::string_view View() const { return view_; }
    operator std::string_view() const { return View(); }
    bool operator==(std::string_view other) const { return View() == other; }

private:
    // Out of line: the copy would take registers from the path of every
    // token, for the few that are not views.
    [[gnu::noinline]] void AssignCopy(std::string_view text) { Assign(text); }
    void Copy(std::string_view text) {
        size_ = text.size();
        if (size_ <= 16) {
            CopySmall(inline_, text.data(), size_);
        } else if (size_ <= kInline) {
            // Sixteen bytes from each end, which overlap in the middle.
            std::memcpy(inline_, text.data(), 16);
            std::memcpy(inline_ + size_ - 16, text.data() + size_ - 16, 16);
        } else {
            long_.assign(text);
        }
    }

    static constexpr std::size_t kInline = 32;
    std::string_view view_;
    std::size_t size_ = 0;
    char inline_[kInline] = {};
    std::string long_;
};

// The working state of one Parse call, discarded at its end.
struct ParseRun {
    bool inString = false;
    bool inBlockComment = false;
    bool inLineComment = false;
    bool inRawCode = false;
    bool escaped = false;  // the previous byte of the string was an escaping backslash
    // The top of blockStates (TopLevel when it is empty), kept at hand: the
    // handler asks for it at nearly every token.
    BlockState topBlock = BlockState::TopLevel;
    Args args;
    TokenCopy prevToken;
    std::vector<BlockState> blockStates{BlockState::TopLevel};
    TokenShape shape;        // shape of _token while the lexer builds it
    bool shapeValid = true;  // false after bytes were added outside the shape

    // The four mode flags lead the record: read in one load, as the lexer
    // and the handler ask for every byte and token.
    bool InMode() const {
        std::uint32_t modes;
        std::memcpy(&modes, reinterpret_cast<const unsigned char*>(this), sizeof modes);
        return modes != 0;
    }
    BlockState TopBlock() const { return topBlock; }
    void SetBlocks(std::vector<BlockState> states) {
        blockStates = std::move(states);
        topBlock = blockStates.empty() ? BlockState::TopLevel : blockStates.back();
    }
    void PushBlock(BlockState state) {
        blockStates.push_back(state);
        topBlock = state;
    }
    void PopBlock() {
        if (!blockStates.empty()) blockStates.pop_back();
        topBlock = blockStates.empty() ? BlockState::TopLevel : blockStates.back();
    }
};
static_assert(offsetof(TokenHandlerFields, headerLineBreak) == offsetof(TokenHandlerFields, inLocalArraySize) + 1,
              "InArraySizeOrHeaderBreak reads the two flags as two neighbouring bytes");
static_assert(offsetof(ParseRun, inString) == 0 && offsetof(ParseRun, inBlockComment) == 1 &&
                  offsetof(ParseRun, inLineComment) == 2 && offsetof(ParseRun, inRawCode) == 3,
              "InMode reads the four mode flags as the record's first four bytes");

}  // namespace cJass
