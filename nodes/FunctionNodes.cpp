#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// Functions and comments. A function becomes a Lua function definition,
// preceded by its annotation lines when they are on; a native declared in
// the script becomes a comment, so that the game's native is called. A comment becomes a Lua line comment, or
// a long comment when its text spans lines.
#include "nodes/FunctionNodes.h"

#include <algorithm>

#include "nodes/LuaKeywords.h"
#include "nodes/RootNode.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace cJass {

// --- Function ---

Function::Function(Node* parent, OutputInterface* sink) : Node(KindFunction, parent, sink) { opensBlock = true; }

Function::~Function() {
    if (!loose) return;  // a tree's arena holds the lists
    params.FreeHeap();
    stringIds.FreeHeap();
}

void Function::InitData(const Args& args) {
    if (args.size() < 2) {
        ReportWrongArgs("cJass::Function::InitData", "Function::InitData: Wrong set of input data. Got", args.size(),
                        "2", args);
        return;
    }
    NodeArena* arena = ListArena();
    std::string_view type = args[0];
    if (!type.empty() && type.front() == '!') {
        type.remove_prefix(1);
        native = true;
    }
    returnType.Assign(type, arena);
    name.Assign(LuaSafeName(args[1]), arena);
    depth += 1;
    bool stringType = false;
    params.Reserve(args.size() - 2, arena);
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string_view entry = LuaSafeName(args[i]);
        params.Append(entry, arena);
        if ((i - 2) % 2 == 0)
            stringType = entry == "string";
        else if (stringType)
            AddStringId(entry);
    }
}

void Function::AddIdentifier(const std::string& identifier) { AddStringId(identifier); }

void Function::AddStringId(std::string_view identifier) {
    stringIdShapes |= ShapeBit(identifier);
    stringIds.Append(identifier, ListArena());
}

bool Function::HasStringId(std::string_view identifier) const {
    for (const ShortText& known : stringIds)
        if (known == identifier) return true;
    return false;
}

void Function::ToLua() {
    OutputInterface& out = *Sink();
    // A native declared in the script names a function the game provides:
    // a Lua definition would replace the game's own (with one that does
    // nothing), so only a comment says that it is there.
    if (native) {
        out.PutNewLine();
        out.Put("-- native ");
        PutText(out, name);
        out.Put("(");
        PutParamNames(params);
        out.Put(")");
        out.PutNewLine();
        ReportWritten();
        return;
    }
    if (g_Settings.UseEmmyDocAnnotations) {
        if (!params.empty()) out.PutNewLine();
        PutParamAnnotations(params, -1);
        out.PutNewLine();
        out.Put("---@return ");
        PutText(out, returnType);
    }
    out.PutNewLine();
    out.Put("function ");
    PutText(out, name);
    out.Put("(");
    PutParamNames(params);
    out.Put(")");
    WriteSubnodes();
    out.PutNewLine();
    out.Put("end");
    out.PutNewLine();
    ReportWritten();
}

// --- Comment ---

Comment::Comment(Node* parent, OutputInterface* sink) : Node(KindComment, parent, sink) {}

namespace {

bool IsLineEndChar(char c) { return c == '\r' || c == '\n'; }

// The long-bracket level whose closing bracket does not occur in the text,
// so the comment cannot end early: 0 ("]]") for nearly every comment.
std::size_t LongBracketLevel(std::string_view text) {
    std::size_t level = 0;
    std::string closing = "]]";
    while (text.find(closing) != std::string_view::npos) {
        ++level;
        closing.assign(1, ']').append(level, '=').push_back(']');
    }
    return level;
}

}  // namespace

void Comment::InitData(const Args& args) {
    if (args.size() != 1) {
        ReportWrongArgs("cJass::Comment::InitData", "Comment::InitData: Wrong set of input data. Got", args.size(),
                        "1", args);
        return;
    }
    SetText(args[0]);
}

void Comment::SetText(std::string_view given) {
    // The line end that ended the comment in the script is not part of it.
    if (given.size() >= 2 && IsLineEndChar(given.back())) {
        given.remove_suffix(1);
        if (!given.empty() && IsLineEndChar(given.back())) given.remove_suffix(1);
    }
    text.Assign(given, ListArena());
}

// A leading line-end mark means the comment stands on a line of its own.
std::size_t Comment::MarkLength() const {
    const std::string_view all = text.View();
    if (all.size() >= 2 && all[0] == '\r' && all[1] == '\n') return 2;
    if (all.size() >= 2 && IsLineEndChar(all[0])) return 1;
    return 0;
}

bool Comment::FollowsCode() const {
    return text.View() != "\n" && MarkLength() == 0 && text.View().find('\n', 2) == std::string_view::npos;
}

void Comment::ToLua() {
    const std::string_view all = text.View();
    if (all == "\n") {
        ReportWritten();
        return;
    }
    const bool atRoot = parent && parent->GetKind() == KindRoot;
    const std::size_t mark = MarkLength();
    std::string_view body = all.substr(mark);
    bool block;
    if (mark > 0) {
        block = body.find('\n', 1) != std::string_view::npos;
        PutNewLine();
        if (!atRoot) WriteIndent(0);
    } else {
        // Follows code on the same line.
        block = all.find('\n', 2) != std::string_view::npos;
        if (!block && !atRoot) Put("\t");
    }

    if (block) {
        const std::size_t level = LongBracketLevel(body);
        PutNewLine();
        if (level == 0) {
            Put("--[[");
        } else {
            Put("--[");
            Put(std::string(level, '='));
            Put("[");
        }
        PutNewLine();
        Put(body);
        PutNewLine();
        if (level == 0) {
            Put("]]--");
        } else {
            Put("]");
            Put(std::string(level, '='));
            Put("]--");
        }
        PutNewLine();
    } else {
        Put("-- ");
        Put(body);
    }
    ReportWritten();
}

}  // namespace cJass
