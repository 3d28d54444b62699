// Textmacros are text: a run pastes the macro's lines with each $NAME$ of
// its parameters replaced by the argument, inside strings and names alike,
// before anything else of vJass is looked at. The pasted lines may run
// other macros; a macro that runs itself, directly or not, stops at a depth
// limit, and the whole expansion at a size limit, with an error instead of
// a hang.
#include <algorithm>
#include <string>

#include "vjass/Lines.h"
#include "vjass/Passes.h"

namespace vjass {

namespace {

constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxExpansion = std::size_t{16} << 20;

bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

// The next name of text from pos (blanks and commas before it skipped).
std::string_view NextName(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == ',')) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && IsNameByte(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

struct Run {
    bool optional = false;
    std::string name;
    std::vector<std::string> arguments;
};

// "[optional] NAME(\"a\", \"b\")": arguments are quoted; an unquoted one is
// taken up to the next comma or parenthesis.
Run ParseRun(std::string_view rest) {
    Run run;
    std::size_t pos = 0;
    std::string_view word = NextName(rest, pos);
    if (word == "optional") {
        run.optional = true;
        word = NextName(rest, pos);
    }
    run.name = std::string(word);
    const std::size_t open = rest.find('(', pos);
    if (open == std::string_view::npos) return run;
    pos = open + 1;
    while (pos < rest.size()) {
        while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
        if (pos >= rest.size() || rest[pos] == ')') break;
        if (rest[pos] == '"') {
            const std::size_t close = rest.find('"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? rest.size() : close;
            run.arguments.emplace_back(rest.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            const std::size_t end = std::min(rest.find_first_of(",)", pos), rest.size());
            run.arguments.emplace_back(Trim(rest.substr(pos, end - pos)));
            pos = end;
        }
        while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
        if (pos < rest.size() && rest[pos] == ',') ++pos;
    }
    return run;
}

// The body with each $PARAMETER$ replaced; other dollars ($1F) stay.
std::string Substitute(const TextMacro& macro, const std::vector<std::string>& arguments) {
    const std::string& body = macro.body;
    std::string text;
    text.reserve(body.size());
    std::size_t i = 0;
    while (i < body.size()) {
        if (body[i] == '$') {
            std::size_t end = i + 1;
            while (end < body.size() && IsNameByte(body[end])) ++end;
            if (end < body.size() && body[end] == '$' && end > i + 1) {
                const std::string_view name(body.data() + i + 1, end - i - 1);
                bool replaced = false;
                for (std::size_t p = 0; p < macro.parameters.size(); ++p) {
                    if (macro.parameters[p] != name) continue;
                    text += arguments[p];
                    replaced = true;
                    break;
                }
                if (replaced) {
                    i = end + 1;
                    continue;
                }
            }
        }
        text += body[i++];
    }
    return text;
}

class Expander {
public:
    Expander(const SourceView& in, const Knowledge& known) : in_(in), known_(known) {}

    // Appends to result the text of one "//! runtextmacro" with every run
    // inside it expanded; line is the line of in_ it stands for (errors
    // point there).
    void Expand(std::string_view rest, std::uint32_t line, int depth, std::string& result) {
        const Run run = ParseRun(rest);
        const TextMacro* macro = Find(run.name);
        if (macro == nullptr) {
            if (run.optional) return;
            throw StageError("textmacro " + run.name + " is not defined", in_.OriginOf(line));
        }
        if (depth >= kMaxDepth)
            throw StageError("textmacro " + run.name + " runs textmacros " + std::to_string(kMaxDepth) +
                                 " deep (does it run itself?)",
                             in_.OriginOf(line));
        if (run.arguments.size() != macro->parameters.size())
            throw StageError("textmacro " + run.name + " takes " + std::to_string(macro->parameters.size()) +
                                 " arguments, the run gives " + std::to_string(run.arguments.size()),
                             in_.OriginOf(line));
        const std::string text = Substitute(*macro, run.arguments);
        Grow(text.size(), line);
        // Runs inside the pasted text are expanded in turn; a text without
        // directives holds none.
        if (text.find("//!") == std::string::npos) {
            result += text;
            return;
        }
        const std::vector<Token> tokens = TokenizeText(text);
        for (const LineSpan span : SplitLines(tokens)) {
            const Token* directive = LineDirective(tokens, span);
            if (directive != nullptr && DirectiveWord(*directive) == "runtextmacro") {
                const std::size_t before = result.size();
                Expand(DirectiveRest(*directive), line, depth + 1, result);
                const bool endsLine = tokens[span.end - 1].kind == TokenKind::LineEnd;
                if (result.size() > before && endsLine && result.back() != '\n') result += '\n';
                continue;
            }
            for (std::size_t i = span.begin; i < span.end; ++i) result.append(tokens[i].text);
        }
    }

private:
    const TextMacro* Find(const std::string& name) const {
        auto found = local_.find(name);
        if (found != local_.end()) return &found->second;
        auto known = known_.textMacros.find(name);
        return known == known_.textMacros.end() ? nullptr : &known->second;
    }

    void Grow(std::size_t bytes, std::uint32_t line) {
        produced_ += bytes;
        if (produced_ > kMaxExpansion)
            throw StageError("textmacros expand to more than 16 MB", in_.OriginOf(line));
    }

public:
    std::unordered_map<std::string, TextMacro> local_;

private:
    const SourceView in_;
    const Knowledge& known_;
    std::size_t produced_ = 0;
};

// "//! textmacro_once" defines a macro like "//! textmacro": a name defined
// twice keeps its first text either way, so a second definition of a
// textmacro_once is simply not used.
bool IsTextMacroHeader(std::string_view word) { return word == "textmacro" || word == "textmacro_once"; }

// Reads a "//! textmacro" header.
TextMacro Header(std::string_view rest, std::string& name) {
    TextMacro macro;
    std::size_t pos = 0;
    name = std::string(NextName(rest, pos));
    std::string_view word = NextName(rest, pos);
    if (word == "takes") {
        for (std::string_view parameter = NextName(rest, pos); !parameter.empty(); parameter = NextName(rest, pos))
            macro.parameters.emplace_back(parameter);
    }
    return macro;
}

}  // namespace

void CollectTextMacros(const Source& in, std::unordered_map<std::string, TextMacro>& into) {
    CollectTextMacros(in, TokenizeText(in.text), into);
}

void CollectTextMacros(const SourceView& in, const std::vector<Token>& tokens,
                       std::unordered_map<std::string, TextMacro>& into) {
    const std::vector<LineSpan> lines = SplitLines(tokens);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Token* directive = LineDirective(tokens, lines[l]);
        if (directive == nullptr || !IsTextMacroHeader(DirectiveWord(*directive))) continue;
        std::string name;
        TextMacro macro = Header(DirectiveRest(*directive), name);
        macro.line = in.OriginOf(directive->line);
        std::size_t end = l + 1;
        while (end < lines.size()) {
            const Token* close = LineDirective(tokens, lines[end]);
            if (close != nullptr && DirectiveWord(*close) == "endtextmacro") break;
            ++end;
        }
        if (end >= lines.size()) throw StageError("textmacro " + name + " has no //! endtextmacro", macro.line);
        for (std::size_t b = l + 1; b < end; ++b)
            for (std::size_t i = lines[b].begin; i < lines[b].end; ++i) macro.body.append(tokens[i].text);
        into.emplace(name, std::move(macro));
        l = end;
    }
}

Source ExpandTextMacros(const Source& in, const Knowledge& known) {
    // One cut of the text for the definitions and the runs.
    return ExpandTextMacros(in, TokenizeText(in.text), known);
}

Source ExpandTextMacros(const SourceView& in, const std::vector<Token>& tokens, const Knowledge& known) {
    Expander expander(in, known);
    CollectTextMacros(in, tokens, expander.local_);
    const std::vector<LineSpan> lines = SplitLines(tokens);
    Emitter out(in);
    out.Reserve(in.text.size() + in.text.size() / 4, lines.size() + 1);
    bool inDefinition = false;
    for (const LineSpan span : lines) {
        const Token* directive = LineDirective(tokens, span);
        const std::string_view word = directive ? DirectiveWord(*directive) : std::string_view{};
        if (inDefinition || IsTextMacroHeader(word)) {
            inDefinition = word != "endtextmacro";
            CopyLineEnds(out, tokens, span);
            continue;
        }
        if (word == "runtextmacro") {
            std::string text;
            expander.Expand(DirectiveRest(*directive), directive->line, 0, text);
            if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
                if (!text.empty() && text.back() == '\r') text.pop_back();
            }
            out.Write(text, directive->line);
            for (std::size_t i = span.begin; i < span.end; ++i)
                if (tokens[i].kind == TokenKind::LineEnd) out.Copy(tokens[i]);
            continue;
        }
        for (std::size_t i = span.begin; i < span.end; ++i) out.Copy(tokens[i]);
    }
    return out.Finish();
}

}  // namespace vjass
