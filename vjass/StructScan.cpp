// Reads the declarations of structs, interfaces, function interfaces,
// functions and globals before anything is rewritten.
#include <cctype>
#include <string>
#include <unordered_set>

#include "vjass/LineCursor.h"
#include "vjass/StructLines.h"
#include "vjass/StructModel.h"

namespace vjass {

namespace {

std::string Text(const Token* token) { return std::string(token->text); }

bool IsName(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// An operator that vJass has no use for ("==", ">", ...) still needs a
// function name that JASS and Lua can hold: its symbols are spelled out.
std::string OperatorName(const std::string& op) {
    if (op == "==") return "__op_eq";
    if (op == "!=") return "__op_ne";
    if (op == ">") return "__op_gt";
    std::string name = "__op";
    for (const char c : op) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') name += c;
        else {
            // Appended piece by piece: GCC 12 warns of an overlap in "_" + text.
            name += '_';
            name += std::to_string(static_cast<unsigned char>(c));
        }
    }
    return name;
}

}  // namespace

// "takes nothing" or "takes T a, U b" from position i; i ends after the list.
std::vector<Parameter> ReadParameters(const Words& words, std::size_t& i) {
    std::vector<Parameter> params;
    if (i < words.size() && words[i]->IsWord("nothing")) {
        ++i;
        return params;
    }
    while (i + 1 < words.size() && words[i]->kind == TokenKind::Identifier && !words[i]->IsWord("returns")) {
        params.push_back(Parameter{Text(words[i]), Text(words[i + 1])});
        i += 2;
        if (i < words.size() && words[i]->Is(",")) ++i;
    }
    return params;
}

// The text of the words from i to the end, joined by single blanks.
std::string Rest(const Words& words, std::size_t i) {
    std::string text;
    for (; i < words.size(); ++i) {
        if (!text.empty()) text += ' ';
        text.append(words[i]->text);
    }
    return text;
}

// "method [operator] name takes ... returns R [defaults V]" from position i
// (just after the modifiers).
MethodInfo ReadMethod(const Words& words, std::size_t i, bool isStatic, bool isStub) {
    MethodInfo method;
    method.isStatic = isStatic;
    method.isStub = isStub;
    ++i;  // "method"
    if (i < words.size() && words[i]->IsWord("operator") && i + 1 < words.size() && !words[i + 1]->IsWord("takes")) {
        method.isOperator = true;
        ++i;
        std::string op;
        while (i < words.size() && !words[i]->IsWord("takes")) op.append(words[i++]->text);
        if (op == "[]") method.name = isStatic ? "__sget" : "__get";
        else if (op == "[]=") method.name = isStatic ? "__sset" : "__set";
        else if (op == "<") method.name = "__lt";
        else if (op.size() > 1 && op.back() == '=' && IsName(op.substr(0, op.size() - 1)))
            method.name = "__set_" + op.substr(0, op.size() - 1);
        else if (IsName(op)) method.name = op;
        else method.name = OperatorName(op);
    } else if (i < words.size() && !words[i]->IsWord("takes")) {
        method.name = Text(words[i++]);
    }
    if (i < words.size() && words[i]->IsWord("takes")) {
        ++i;
        method.params = ReadParameters(words, i);
    }
    if (i + 1 < words.size() && words[i]->IsWord("returns")) {
        method.returns = Text(words[i + 1]);
        i += 2;
    }
    if (i + 1 < words.size() && words[i]->IsWord("defaults")) method.defaults = Rest(words, i + 1);
    return method;
}

namespace {

// "[modifiers] type [array] name [size] [= value]".
bool ReadMember(const Words& words, std::size_t i, bool isStatic, bool isDelegate, MemberInfo& member) {
    if (i + 1 >= words.size() || words[i]->kind != TokenKind::Identifier) return false;
    member.type = Text(words[i++]);
    member.isStatic = isStatic;
    member.isDelegate = isDelegate;
    if (words[i]->IsWord("array")) {
        member.isArray = true;
        ++i;
    }
    if (i >= words.size() || words[i]->kind != TokenKind::Identifier) return false;
    member.name = Text(words[i++]);
    if (i < words.size() && words[i]->Is("[")) {
        member.isArray = true;
        std::string size;
        for (++i; i < words.size() && !words[i]->Is("]"); ++i) size.append(words[i]->text);
        if (i < words.size()) ++i;
        // vJass's sized static arrays are plain arrays; an instance's
        // array is a slice of one array per instance.
        if (!isStatic) member.size = size.empty() ? "1" : size;
    } else if (member.isArray && !isStatic) {
        // An instance array without a size: vJass wants one; it is read as
        // a one-element slice so the script still translates.
        member.size.assign(1, '1');  // not = "1", which GCC 12 warns of at -O3
    }
    if (i < words.size() && words[i]->Is("=")) member.init = Rest(words, i + 1);
    return true;
}

}  // namespace

const StructInfo* StructModel::Root(const StructInfo& s) const {
    const StructInfo* at = &s;
    for (int guard = 0; guard < 64 && !at->parent.empty(); ++guard) {
        const StructInfo* up = Struct(at->parent);
        if (!up) break;
        at = up;
    }
    return at;
}

const StructInfo* StructModel::MemberOwner(const StructInfo& s, std::string_view member) const {
    const StructInfo* at = &s;
    for (int guard = 0; guard < 64 && at; ++guard) {
        if (at->Member(member)) return at;
        at = at->parent.empty() ? nullptr : Struct(at->parent);
    }
    return nullptr;
}

const StructInfo* StructModel::MethodOwner(const StructInfo& s, std::string_view method) const {
    const StructInfo* at = &s;
    for (int guard = 0; guard < 64 && at; ++guard) {
        if (at->Method(method)) return at;
        at = at->parent.empty() ? nullptr : Struct(at->parent);
    }
    return nullptr;
}

bool StructModel::IsVirtual(const StructInfo& s, std::string_view method) const {
    const StructInfo* at = &s;
    for (int guard = 0; guard < 64 && at; ++guard) {
        const MethodInfo* m = at->Method(method);
        if (m && (m->isStub || at->isInterface)) return true;
        at = at->parent.empty() ? nullptr : Struct(at->parent);
    }
    return false;
}

void StructModel::Descendants(const StructInfo& s, std::vector<const StructInfo*>& into) const {
    if (into.size() > 4096) return;
    for (const std::string& child : s.children)
        if (const StructInfo* c = Struct(child)) {
            into.push_back(c);
            Descendants(*c, into);
        }
}

void StructModel::Merge(const StructModel& other) {
    for (const std::string& name : other.order)
        if (structs.find(name) == structs.end()) {
            StructInfo copy = other.structs.at(name);
            copy.typeId = static_cast<int>(order.size()) + 1;
            const StructInfo& added = structs.emplace(name, std::move(copy)).first->second;
            names.SetStruct(name, &added);
            order.push_back(name);
        }
    for (const auto& [name, fi] : other.functionInterfaces) functionInterfaces.emplace(name, fi);
    names.Merge(other.names);
    // Children are known from both sides now.
    for (auto& [name, s] : structs) s.children.clear();
    for (const std::string& name : order) {
        StructInfo& s = structs.at(name);
        if (s.parent.empty() || s.parent == name) continue;
        auto parent = structs.find(s.parent);
        if (parent != structs.end()) parent->second.children.push_back(name);
    }
}

void ScanStructs(const std::vector<Token>& tokens, StructModel& model) {
    ScanStructs(SplitStatementLines(tokens), model);
}

void ScanStructs(const StatementLines& lines, StructModel& model) {
    StructScanner scanner(model);
    for (const Line& line : lines.lines) scanner.Read(line.words);
    scanner.Finish();
}

void ScanStructs(const SourceView& text, StructModel& model) {
    StructScanner scanner(model);
    LineCursor cursor(text);
    while (cursor.Start()) {
        if (scanner.ReadsWhole(cursor.First())) {
            cursor.Finish();
            scanner.Read(cursor.AsLine().words);
        } else {
            scanner.ReadFirst(cursor.First());
            cursor.Skip();
        }
    }
    scanner.Finish();
}

void StructScanner::ReadFirst(const Token* first) {
    if (inBody_ && first != nullptr && (first->IsWord("endfunction") || first->IsWord("endmethod"))) inBody_ = false;
}

void StructScanner::Read(const Words& w) {
    if (w.empty() || w[0]->kind != TokenKind::Identifier) return;
    std::size_t i = 0;
    while (i < w.size() && (w[i]->IsWord("private") || w[i]->IsWord("public"))) ++i;
    if (i >= w.size()) return;
    const Token& head = *w[i];
    if (inBody_) {
        if (head.IsWord("endfunction") || head.IsWord("endmethod")) inBody_ = false;
        return;
    }
    if (head.IsWord("globals")) { inGlobals_ = true; return; }
    if (head.IsWord("endglobals")) { inGlobals_ = false; return; }
    if (inGlobals_) {
        std::size_t k = i;
        if (k < w.size() && w[k]->IsWord("constant")) ++k;
        if (k + 1 < w.size()) {
            const std::string_view type = w[k++]->text;
            const bool array = w[k]->IsWord("array") && k + 1 < w.size();
            if (array) ++k;
            if (w[k]->kind == TokenKind::Identifier) model_.names.SetGlobal(w[k]->text, type, array);
        }
        return;
    }
    if (IsFunctionInterfaceHeader(w, i)) {
        FunctionInterfaceInfo fi;
        std::size_t k = i + 2;
        if (k >= w.size()) return;
        fi.name = Text(w[k++]);
        if (k < w.size() && w[k]->IsWord("takes")) {
            ++k;
            fi.params = ReadParameters(w, k);
        }
        if (k + 1 < w.size() && w[k]->IsWord("returns")) fi.returns = Text(w[k + 1]);
        model_.names.SetFunctionInterface(fi.name);
        model_.functionInterfaces[fi.name] = fi;
        return;
    }
    if ((head.IsWord("struct") || head.IsWord("interface")) && i + 1 < w.size() && !current_) {
        StructInfo s;
        s.name = Text(w[i + 1]);
        s.isInterface = head.IsWord("interface");
        if (i + 3 < w.size() && w[i + 2]->IsWord("extends")) {
            if (w[i + 3]->IsWord("array")) s.isArray = true;
            else s.parent = Text(w[i + 3]);
        }
        if (model_.structs.find(s.name) == model_.structs.end()) {
            model_.order.push_back(s.name);
            s.typeId = static_cast<int>(model_.order.size());
        }
        current_ = &(model_.structs[s.name] = std::move(s));
        model_.names.SetStruct(current_->name, current_);
        return;
    }
    if (current_ && (head.IsWord("endstruct") || head.IsWord("endinterface"))) {
        current_ = nullptr;
        return;
    }
    if (!current_) {
        std::size_t k = i;
        if (k < w.size() && w[k]->IsWord("constant")) ++k;
        if (k + 1 < w.size() && (w[k]->IsWord("function") || w[k]->IsWord("native"))) {
            std::string_view returns = "nothing";
            for (std::size_t r = k + 2; r + 1 < w.size(); ++r)
                if (w[r]->IsWord("returns")) returns = w[r + 1]->text;
            model_.names.SetReturns(w[k + 1]->text, returns);
            if (w[k]->IsWord("function")) inBody_ = true;
        }
        return;
    }
    bool isStatic = false, isStub = false, isDelegate = false;
    std::size_t k = 0;
    for (; k < w.size() && IsDeclarationModifier(w[k]->text); ++k) {
        if (w[k]->IsWord("static")) isStatic = true;
        if (w[k]->IsWord("stub")) isStub = true;
        if (w[k]->IsWord("delegate")) isDelegate = true;
    }
    if (k >= w.size()) return;
    if (w[k]->IsWord("method")) {
        MethodInfo method = ReadMethod(w, k, isStatic, isStub);
        if (!method.name.empty()) current_->methods.push_back(std::move(method));
        if (!current_->isInterface) inBody_ = true;
        return;
    }
    if (w[k]->IsWord("implement") || w[k]->IsWord("endmethod")) return;
    MemberInfo member;
    member.line = w[0]->line;
    if (ReadMember(w, k, isStatic, isDelegate, member)) current_->members.push_back(std::move(member));
}

void StructScanner::Finish() {
    for (auto& [name, s] : model_.structs) s.children.clear();
    for (const std::string& name : model_.order) {
        StructInfo& s = model_.structs.at(name);
        if (s.parent.empty() || s.parent == name) continue;
        auto parent = model_.structs.find(s.parent);
        if (parent != model_.structs.end()) parent->second.children.push_back(name);
    }
}

}  // namespace vjass
