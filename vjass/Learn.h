// Reading what a file defines for the other files of its run (textmacros
// aside): modules, library names and constant booleans, one line at a time.
#pragma once

#include <string>
#include <vector>

#include "vjass/Knowledge.h"
#include "vjass/LineCursor.h"

namespace vjass {

// Reads the definitions of a text's lines, given in order.
class DefinitionReader {
public:
    explicit DefinitionReader(Knowledge& known) : known_(known) {}
    // Whether a line whose first code token is first (null: none) is read
    // with its words; any other needs only that token and the line's text.
    bool ReadsWhole(const Token* first) const;
    // Every line, cut whole when ReadsWhole says so, stepped over otherwise.
    void Read(const LineCursor& line);
    void Finish();

private:
    void EndModule();

    Knowledge& known_;
    std::string library_;  // the library the lines are in ("" outside any)
    bool inModule_ = false;
    Module module_;
    std::string moduleName_;
    std::vector<const Token*> code_;
};

// The definitions of a text, read as they are (no release pass).
void ReadDefinitions(const SourceView& text, Knowledge& known);

// What Learn reads of a file: its structs and its definitions; keep is
// where the text after the release pass is kept, when that pass changes it.
void LearnFile(const SourceView& text, Knowledge& known, LearnedText* keep);

}  // namespace vjass
