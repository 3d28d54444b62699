// The passes of the vJass stage, in the order Lower runs them. Each reads a
// Source and returns a new one; what they learn about the run's other files
// is in the StageRun's Knowledge, what the Lua writer needs in StageOutput.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vjass/Knowledge.h"
#include "vjass/Source.h"
#include "vjass/Stage.h"

namespace vjass {

// "//! novjass" blocks and "debug" lines go (release mode); "//! zinc" is
// refused.
Source DropReleaseOnlyCode(const Source& in);
// The same with in's tokens at hand.
Source DropReleaseOnlyCode(const SourceView& in, const std::vector<Token>& tokens);
// Whether DropReleaseOnlyCode gives a text with these tokens back as it is
// (and throws nothing): no novjass or zinc directive, no debug line.
bool ReleasePassKeepsAll(const std::vector<Token>& tokens);

// "//! textmacro" definitions go, "//! runtextmacro" lines become the
// macro's text with its arguments in place.
Source ExpandTextMacros(const Source& in, const Knowledge& known);
// The same with in's tokens at hand.
Source ExpandTextMacros(const SourceView& in, const std::vector<Token>& tokens, const Knowledge& known);

// What a file defines for the other files of its run: textmacros, modules,
// library names and constant booleans (for static ifs), as the release pass
// leaves the text. keep: where the text after the release pass is kept,
// when that pass changed it.
void LearnDefinitions(const SourceView& text, Knowledge& known, LearnedText* keep = nullptr);

// Whether DropReleaseOnlyCode can change a text: only directives and lines
// that start with "debug" do; any other text is left as it is.
inline bool MayDropReleaseOnlyCode(std::string_view text) {
    return text.find("//!") != std::string_view::npos || text.find("debug") != std::string_view::npos;
}

// The textmacros a text defines, added to into (a name defined twice keeps
// its first text).
void CollectTextMacros(const Source& in, std::unordered_map<std::string, TextMacro>& into);
void CollectTextMacros(const SourceView& in, const std::vector<Token>& tokens,
                       std::unordered_map<std::string, TextMacro>& into);

// Libraries, scopes, modules, static ifs, private and public names, keys:
// what is left is structs (with their modules in place) in plain JASS
// around them. Fills out.initializers: plain function names, and for a
// struct's (or an implemented module's) static method "Struct.method",
// which LowerStructs turns into the function it becomes.
Source ResolveScopes(const Source& in, const Knowledge& known, StageOutput& out);
// The same read a line at a time (no more than a line's tokens held, but
// where a static if or a module is resolved first). unchanged is set, and
// the result left empty, when the result is in's text byte for byte.
// own: what in's text itself defines, and steps which steps it needs, when
// they are known already (else they are read from the text).
Source ResolveScopes(const SourceView& in, const Knowledge& known, StageOutput& out, const Knowledge* own,
                     const ScopeSteps* steps, bool& unchanged);

// Structs, interfaces and function interfaces become globals and functions
// of plain JASS; fills out.luaNames and out.classTables. A struct's member
// or method m of struct S becomes the JASS name MemberName(S, m), written
// in Lua as S.m; the struct's class table is the global S.
Source LowerStructs(const Source& in, const Knowledge& known, StageOutput& out);
// The same for a text the pass reads a line at a time (it holds no more
// than one line's tokens). model, when not null, is the structs of in's
// text (then no other file's): the pass does not read them again.
Source LowerStructs(const SourceView& in, const StructModel* model, const Knowledge& known, StageOutput& out);

}  // namespace vjass
