// Libraries, scopes, their names, modules and the initializers: the text the
// stage hands on before the structs are lowered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vjass/Knowledge.h"
#include "vjass/LineCursor.h"
#include "vjass/Passes.h"
#include "vjass/Stage.h"

namespace {

struct Result {
    std::string text;
    std::vector<std::string> initializers;
    std::vector<std::uint32_t> origin;
};

Result Resolve(const std::string& text) {
    vjass::Knowledge known;
    vjass::StageOutput out;
    const vjass::Source source = vjass::ResolveScopes(vjass::Source{text, {}}, known, out);
    return {source.text, out.initializers, source.origin};
}

// Lines with code only, blanks at their ends trimmed: what moved where.
std::vector<std::string> CodeLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos) lines.push_back(line.substr(first));
        from = end + 1;
    }
    return lines;
}

TEST(VJassScopes, PrivateAndPublicNames) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        // same private names in two libraries stay apart; public is LIB_name
        {"library A\nglobals\n    private integer seed = 1\n    public constant integer MAX = 2\nendglobals\n"
         "private function next takes integer seed returns integer\n    return seed + MAX\nendfunction\n"
         "endlibrary\nlibrary B\nprivate function next takes nothing returns integer\n    return A_MAX\n"
         "endfunction\nendlibrary\n",
         {"globals", "integer A___seed = 1", "constant integer A_MAX = 2", "endglobals",
          "function A___next takes integer A___seed returns integer", "return A___seed + A_MAX", "endfunction",
          "function B___next takes nothing returns integer", "return A_MAX", "endfunction"}},
        // a private function shadows a global one inside its scope only; SCOPE_PREFIX and SCOPE_PRIVATE
        {"function Label takes nothing returns string\n return \"g\"\nendfunction\nscope S\n"
         "private function Label takes nothing returns string\n return SCOPE_PREFIX + SCOPE_PRIVATE\n"
         "endfunction\nfunction T takes nothing returns string\n return Label()\nendfunction\nendscope\n"
         "function U takes nothing returns string\n return Label() + S_x\nendfunction\n",
         {"function Label takes nothing returns string", "return \"g\"", "endfunction",
          "function S___Label takes nothing returns string", "return \"S_\" + \"S___\"", "endfunction",
          "function T takes nothing returns string", "return S___Label()", "endfunction",
          "function U takes nothing returns string", "return Label() + S_x", "endfunction"}},
        // a nested scope's names carry both names; B_F from the outer scope reaches it
        {"library A\nscope B\npublic function F takes nothing returns nothing\nendfunction\n"
         "private keyword K\nendscope\nfunction G takes nothing returns nothing\n call B_F()\nendfunction\n"
         "endlibrary\n",
         {"function A_B_F takes nothing returns nothing", "endfunction", "function G takes nothing returns nothing",
          "call A_B_F()", "endfunction"}},
        // in a struct: members (also named like a private global) and words after "." stay, the
        // struct's own name is renamed when private
        {"library L\nglobals\n private integer count = 0\n private integer other = 0\nendglobals\n"
         "private struct P extends array\n private integer count\n static key K\n"
         " method m takes nothing returns integer\n  return count + .count + other + P.count + thistype.other\n"
         " endmethod\nendstruct\nendlibrary\n",
         {"globals", "integer L___count = 0", "integer L___other = 0", "endglobals", "struct L___P extends array",
          "private integer count", "static constant integer K = 1", "method m takes nothing returns integer",
          "return count + .count + L___other + L___P.count + thistype.other", "endmethod", "endstruct"}},
        // an operator's body is a method's: the words its lines start with are no members
        {"library L\nprivate struct H extends array\nendstruct\nstruct S extends array\n"
         " static method operator G takes nothing returns thistype\n  return H.load()\n endmethod\n"
         " static method f takes nothing returns nothing\n  call H.save()\n endmethod\nendstruct\nendlibrary\n",
         {"struct L___H extends array", "endstruct", "struct S extends array",
          "static method operator G takes nothing returns thistype", "return L___H.load()", "endmethod",
          "static method f takes nothing returns nothing", "call L___H.save()", "endmethod", "endstruct"}},
        // keys are unique constants; keyword lines go and name what follows
        {"library L\nglobals\n private key A\n public key B\n key C\nendglobals\nprivate keyword f\n"
         "function g takes nothing returns nothing\n call f.execute()\nendfunction\n"
         "private function f takes nothing returns nothing\nendfunction\nendlibrary\n",
         {"globals", "constant integer L___A = 1", "constant integer L_B = 2", "constant integer C = 3",
          "endglobals", "function g takes nothing returns nothing", "call L___f.execute()", "endfunction",
          "function L___f takes nothing returns nothing", "endfunction"}},
        // words vJass reserves stay names where plain JASS uses them
        {"globals\n integer library = 1\n integer scope = 2\nendglobals\n"
         "function module takes integer module returns integer\n"
         " set library = scope + module\n call scope()\n return library\nendfunction\n",
         {"globals", "integer library = 1", "integer scope = 2", "endglobals",
          "function module takes integer module returns integer", "set library = scope + module", "call scope()",
          "return library", "endfunction"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeLines(Resolve(c.text).text), c.lines) << c.text;
}

TEST(VJassScopes, HeadersOverLinesAndLibrariesMovedBeforeTheirUsers) {
    const std::string text =
        "// opening comment\n"                                       // 0
        "function Main takes nothing returns nothing\nendfunction\n"  // 1-2
        "library Top /* \n  */ initializer Go /*\n  */ requires Base, optional Gone\n"  // 3-5 (one header)
        "function Go takes nothing returns nothing\nendfunction\nendlibrary\n"         // 6-8
        "library_once Base\nfunction B takes nothing returns nothing\nendfunction\nendlibrary\n";  // 9-12
    const Result r = Resolve(text);
    EXPECT_EQ(CodeLines(r.text),
              (std::vector<std::string>{"// opening comment", "function B takes nothing returns nothing",
                                        "endfunction", "function Go takes nothing returns nothing", "endfunction",
                                        "function Main takes nothing returns nothing", "endfunction"}));
    // Every line still points at the line it came from.
    std::vector<std::uint32_t> origin(r.origin.begin(), r.origin.end() - 1);
    EXPECT_EQ(origin, (std::vector<std::uint32_t>{0, 9, 10, 11, 12, 3, 4, 5, 6, 7, 8, 1, 2}));
    EXPECT_EQ(r.initializers, (std::vector<std::string>{"Go"}));
}

TEST(VJassScopes, InitializersInVJassOrder) {
    const std::string text =
        "scope Menu initializer Open\nprivate function Open takes nothing returns nothing\nendfunction\n"
        "endscope\n"
        "library Top initializer Start uses Base\nprivate function Start takes nothing returns nothing\n"
        "endfunction\nstruct T\nstatic method onInit takes nothing returns nothing\nendmethod\nendstruct\n"
        "endlibrary\n"
        "struct Loose\n implement Stamp\nendstruct\n"
        "library Base initializer Start\nprivate module Stamp\n"
        " private static method onInit takes nothing returns nothing\n  set ticks = 1\n endmethod\nendmodule\n"
        "private struct Clock\n implement Stamp\n implement Stamp\n"
        " private static method onInit takes nothing returns nothing\n endmethod\nendstruct\n"
        "private function Start takes nothing returns nothing\nendfunction\nendlibrary\n";
    const Result r = Resolve(text);
    EXPECT_EQ(r.initializers,
              (std::vector<std::string>{"Base___Clock.Stamp___onInit", "Loose.Stamp___onInit", "Base___Clock.onInit",
                                        "T.onInit", "Base___Start", "Top___Start", "Menu___Open"}));
    // the module went in once
    const std::size_t first = r.text.find("Stamp___onInit");
    EXPECT_EQ(r.text.find("Stamp___onInit", r.text.find("Stamp___onInit", first + 1) + 1), std::string::npos)
        << r.text;
}

// The steps a text needs, read from its lines as Learn reads them.
vjass::ScopeSteps StepsOf(const std::string& text) {
    vjass::ScopeSteps steps;
    vjass::LineCursor cursor(text);
    while (cursor.Start()) {
        if (!vjass::ScopeSteps::MayNeed(cursor.First())) {
            cursor.Skip();
            continue;
        }
        cursor.Finish();
        steps.Read(cursor.AsLine().words);
    }
    return steps;
}

TEST(VJassScopes, TheStepRunsOnlyWhereALineMayNeedIt) {
    const std::string body = "struct P\n    real x = 0\n    static integer n = 0\n"
                             "    static method create takes nothing returns P\n        return P.allocate()\n"
                             "    endmethod\nendstruct\nfunction F takes nothing returns nothing\n"
                             "    local integer key = 1\nendfunction\n";
    struct Case {
        std::string line;  // put before the body
        bool scopes;
    } cases[] = {
        {"", false},
        {"// library L\n/* scope S */", false},
        {"integer library_count = 0", false},
        {"library L", true},
        {"library_once L", true},
        {"scope S initializer I", true},
        {"endscope", true},
        {"endlibrary", true},
        {"private function G takes nothing returns nothing\nendfunction", true},
        {"  /* c */ public  integer  g", true},
        {"keyword K", true},
        {"globals\n    key K\nendglobals", true},
        {"globals\n    constant integer C = 2\nendglobals", false},
        {"struct Q\n    static key k\nendstruct", true},
        {"struct Q\n    static method onInit takes nothing returns nothing\n    endmethod\nendstruct", true},
        {"struct Q\n    method onInit takes nothing returns nothing\n    endmethod\nendstruct", false},
        {"struct Q\n    stub method onInit takes nothing returns nothing\n    endmethod\nendstruct", false},
    };
    for (const Case& c : cases) {
        const std::string text = c.line + "\n" + body;
        const vjass::ScopeSteps steps = StepsOf(text);
        EXPECT_EQ(steps.scopes, c.scopes) << c.line;
        if (steps.scopes) continue;
        // A text the step is skipped for: the step itself gives it back as
        // it is, with no initializer.
        const Result r = Resolve(text);
        EXPECT_EQ(r.text, text) << c.line;
        EXPECT_TRUE(r.initializers.empty()) << c.line;
    }
}

TEST(VJassModules, PrivateNamesOfTheModuleStayApartAndNestedModulesGoInOnce) {
    const std::string text =
        "module Count\n private static integer n = 0\n static method next takes nothing returns integer\n"
        "  set n = n + 1\n  return thistype.n\n endmethod\nendmodule\n"
        "module Alloc\n implement Count\n private thistype recycle\n"
        " method free takes nothing returns nothing\n  set this.recycle = thistype(0).recycle\n endmethod\n"
        "endmodule\n"
        "struct P extends array\n integer recycle\n implement Alloc\n implement Count\n"
        " implement optional Missing\nendstruct\n";
    EXPECT_EQ(CodeLines(Resolve(text).text),
              (std::vector<std::string>{"struct P extends array", "integer recycle", "private static integer Count___n = 0",
                                        "static method next takes nothing returns integer",
                                        "set Count___n = Count___n + 1", "return thistype.Count___n", "endmethod",
                                        "private thistype Alloc___recycle",
                                        "method free takes nothing returns nothing",
                                        "set this.Alloc___recycle = thistype(0).Alloc___recycle", "endmethod",
                                        "endstruct"}));
}

// A module that implements itself through another goes in once: each
// module enters a struct once. A chain longer than the limit is an error.
TEST(VJassModules, StaticIfsAskWhatTheStructDeclares) {
    // "thistype.init.exists" in a module is asked of the implementing
    // struct (its own lines and the modules pasted before); in a struct,
    // of that struct.
    const std::string text =
        "module Init\n static if thistype.init.exists then\n  private static method onInit takes nothing returns nothing\n"
        "   call init()\n  endmethod\n endif\nendmodule\n"
        "module Helper\n static method help takes nothing returns nothing\n endmethod\nendmodule\n"
        "struct A extends array\n private static method init takes nothing returns nothing\n endmethod\n"
        " implement Init\nendstruct\n"
        "struct B extends array\n implement Init\nendstruct\n"
        "struct C extends array\n implement Helper\n static if thistype.help.exists and not thistype.gone.exists then\n"
        "  integer kept\n endif\nendstruct\n";
    const Result result = Resolve(text);
    EXPECT_EQ(CodeLines(result.text),
              (std::vector<std::string>{"struct A extends array", "private static method init takes nothing returns nothing",
                                        "endmethod", "private static method Init___onInit takes nothing returns nothing",
                                        "call init()", "endmethod", "endstruct", "struct B extends array", "endstruct",
                                        "struct C extends array", "static method help takes nothing returns nothing",
                                        "endmethod", "integer kept", "endstruct"}));
    EXPECT_EQ(result.initializers, (std::vector<std::string>{"A.Init___onInit"}));
}

TEST(VJassModules, ModulesThatImplementEachOtherStop) {
    const Result mutual = Resolve(
        "module M\n implement M2\n integer a\nendmodule\nmodule M2\n implement M\n integer b\nendmodule\n"
        "struct S\n implement M\nendstruct\n");
    EXPECT_EQ(CodeLines(mutual.text), (std::vector<std::string>{"struct S", "integer b", "integer a", "endstruct"}));
    std::string chain;
    for (int i = 0; i < 40; ++i)
        chain += "module M" + std::to_string(i) + "\n implement M" + std::to_string(i + 1) + "\nendmodule\n";
    try {
        Resolve(chain + "struct S\n implement M0\nendstruct\n");
        FAIL() << "accepted";
    } catch (const vjass::StageError& e) {
        EXPECT_STREQ(e.what(), "module M32 implements modules 32 deep (does it implement itself?)");
        EXPECT_EQ(e.Line(), 121u);
    }
}

TEST(VJassModules, ModulesOfAnotherFileOfTheRun) {
    vjass::StageRun run;
    const std::string library = "library Lib\nmodule M\n static method onInit takes nothing returns nothing\n"
                                " endmethod\nendmodule\nendlibrary\n";
    const std::string user = "static if LIBRARY_Lib then\nstruct S\n implement M\nendstruct\nendif\n";
    run.Learn(library);
    run.Learn(user);
    const vjass::StageOutput out = vjass::Lower(user, run);
    // The module's onInit, pasted into S, is the static method S.M___onInit,
    // which the struct pass turns into the function written in Lua.
    EXPECT_EQ(out.initializers, (std::vector<std::string>{"S__M___onInit"}));
    EXPECT_NE(out.source.text.find("function S__M___onInit takes nothing returns nothing"), std::string::npos)
        << out.source.text;
}

TEST(VJassScopes, ErrorsWithTheirLines) {
    struct Case {
        std::string text;
        std::string message;
        std::uint32_t line;
    } cases[] = {
        {"scope S\nendlibrary\n", "endlibrary closes scope S", 1},
        {"endscope\n", "endscope without a matching header", 0},
        {"struct S\n\n implement Nope\nendstruct\n", "module Nope is not defined", 2},
        {"library A requires B\nendlibrary\nlibrary B requires A\nendlibrary\n",
         "library A requires itself through B", 0},
    };
    for (const Case& c : cases) {
        try {
            Resolve(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const vjass::StageError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.Line(), c.line) << c.message;
        }
    }
}

}  // namespace
