// What the stage knows about all the files of a run: the textmacros,
// modules, libraries and structs each of them defines, so that a file can
// use what another one defines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vjass/Lines.h"
#include "vjass/Source.h"
#include "vjass/Stage.h"
#include "vjass/StructLines.h"
#include "vjass/StructModel.h"

namespace vjass {

struct TextMacro {
    std::vector<std::string> parameters;
    std::string body;  // the lines between the header and "//! endtextmacro"
    std::uint32_t line = 0;
};

// A module's text as the file wrote it (textmacros in it are run when it is
// implemented, once every file's textmacros are known).
struct Module {
    std::string body;     // the lines between "module NAME" and "endmodule"
    std::string library;  // the library it is written in ("" outside any)
};

// Which steps of the scope pass a text needs: whether a line's first words
// start a static if, whether they name a module (its header or an
// "implement"), and whether they are what the library and scope step acts
// on. Those steps read only such lines.
struct ScopeSteps {
    bool staticIfs = false;
    bool modules = false;
    // A library or scope, a private or public name, a key or keyword, a
    // struct's static onInit: without any, the library and scope step
    // gives the text back as it is and finds no initializer. Told by a
    // line's own words whatever it is inside, so that no line that could
    // matter is missed.
    bool scopes = false;

    // Whether a line whose first code token is first can be any of them.
    static bool MayNeed(const Token* first) {
        if (first == nullptr || first->kind != TokenKind::Identifier) return false;
        const std::string_view w = first->text;
        return w == "static" || w == "implement" || w == "private" || w == "public" || w == "module" ||
               w == "library" || w == "library_once" || w == "scope" || w == "endlibrary" || w == "endscope" ||
               w == "keyword" || w == "key" || w == "constant" || w == "stub" || w == "readonly" ||
               w == "delegate";
    }
    void Read(const Words& w) {
        if (w.empty()) return;
        if (w[0]->IsWord("static") && w.size() > 1 && w[1]->IsWord("if")) staticIfs = true;
        if (w[0]->IsWord("implement")) modules = true;
        std::size_t k = 0;
        while (k < w.size() && (w[k]->IsWord("private") || w[k]->IsWord("public"))) ++k;
        if (k < w.size() && w[k]->IsWord("module")) modules = true;
        if (!scopes) scopes = ActsOnScopes(w);
    }

private:
    static bool ActsOnScopes(const Words& w) {
        const Token& first = *w[0];
        if (first.IsWord("library") || first.IsWord("library_once") || first.IsWord("scope") ||
            first.IsWord("endlibrary") || first.IsWord("endscope"))
            return true;
        bool access = false;
        bool isStatic = false;
        std::size_t k = 0;
        for (; k < w.size() && IsModifier(*w[k]); ++k) {
            access = access || w[k]->IsWord("private") || w[k]->IsWord("public");
            isStatic = isStatic || w[k]->IsWord("static");
        }
        if (access) return true;
        if (k >= w.size()) return false;
        if (w[k]->IsWord("key") || w[k]->IsWord("keyword")) return true;
        return isStatic && w[k]->IsWord("method") && k + 1 < w.size() && w[k + 1]->IsWord("onInit");
    }
};

// A run's only file as Learn read it: its lowering, which reads the same
// text, takes what Learn found of it instead of reading it again.
struct LearnedText {
    // The caller's text, when it stays where it is until Lower (LearnOnly),
    // or a copy of it.
    std::string_view text;
    std::string copy;
    // The steps of the scope pass the text needs, when Learn read them.
    bool hasSteps = false;
    ScopeSteps steps;
    // The text after the release pass, when that pass changed it.
    bool hasDropped = false;
    Source dropped;

    bool Holds(std::string_view lowered) const {
        return copy.empty() ? lowered.data() == text.data() && lowered.size() == text.size() : lowered == copy;
    }
};

struct StageRun::Knowledge {
    std::unordered_map<std::string, TextMacro> textMacros;
    // By the name the module is written with: a private module's name may
    // be used in two libraries, the implementing struct's library wins.
    std::unordered_map<std::string, std::vector<Module>> modules;
    // Every library of the run, for "requires" and LIBRARY_NAME.
    std::unordered_set<std::string> libraries;
    // "constant boolean NAME = expression" of any file, for static ifs.
    std::unordered_map<std::string, std::string> constantBooleans;
    // The last "key" value handed out: keys are unique in the whole run,
    // and a pass that reads the knowledge takes the next one.
    mutable std::int32_t keysGiven = 0;
    // True once a file of the run uses vJass: then every file of the run
    // goes through the stage (it may use another file's structs).
    bool anyVJass = false;
    // How many files of the run went through the stage's Learn; while it is
    // one, learned is that file (what the run knows is then all its own).
    int learnedFiles = 0;
    std::unique_ptr<LearnedText> learned;
    // The structs, interfaces, function interfaces, functions and globals
    // of every file, so a file may use what another defines.
    StructModel structs;
};

using Knowledge = StageRun::Knowledge;

}  // namespace vjass
