// The parser object: one per process. It reads a script file as bytes, cuts
// it into tokens and grows the file's syntax tree under _root through the
// token handler; the tree then writes itself as Lua through this object's
// sink.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nodes/RootNode.h"
#include "support/OutputInterface.h"

namespace cJass {

struct ParseRun;  // working state of one Parse call (lexer modes, args, ...)

class Parser2 : public OutputInterface {
public:
    Parser2();
    ~Parser2() override;

    // Parses one file into _root. A missing path or a path that is not a
    // regular file logs "Unable to open file" and leaves the previous tree.
    // Any error while parsing is logged with its position and raised again.
    // Returns false when the file was not read (nothing was reset).
    bool Parse(const std::string& path, const ProgressCallback& progress);
    // Parses bytes already in memory, as if they were the content of a file
    // named path (fuzzing, benchmarks, tests).
    void ParseContent(std::string content, const std::string& path, const ProgressCallback& progress);

    RootNode& Root() { return _root; }
    const std::string& FilePath() const { return _filePath; }
    OutputInterface& Sink() { return *this; }

    // Node stack operations used by the token handler.
    Node* _addNode(int kind, Args& args, bool push);
    void _pop();

    std::string _content;
    std::string _token;
    RootNode _root;
    Node* _current;
    Node* _last;
    std::uint64_t _line = 0;
    std::uint64_t _column = 0;
    std::string _filePath;
    bool _strictMode = false;
    std::vector<std::string> _typeNames;
};

// The one parser object of the process.
extern Parser2* g_Parser;

}  // namespace cJass
