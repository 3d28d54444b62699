// The bytes of the script being parsed, followed by one NUL (which makes
// the lexer end the last token of a file without a final delimiter).
//
// A file is read straight into memory of its own: a large one on huge
// pages, since a script of megabytes is otherwise first touched one small
// page at a time while it is read, which costs more than reading it.
// Bytes handed over as a string (tests, benchmarks, fuzzing) are kept in it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace cJass {

class ScriptText {
public:
    // The file's bytes, unchanged; false when it cannot be opened or read.
    bool Read(const std::string& path);
    void Adopt(std::string bytes);
    // The bytes of another text, which must stay in place while this one
    // is read (a piece of a file parsed on a thread of its own).
    void Borrow(const ScriptText& other) {
        Release();
        borrowed_ = other.data();
        borrowedSize_ = other.size();
    }

    const char* data() const { return borrowed_ ? borrowed_ : block_ ? block_.get() : text_.data(); }
    std::size_t size() const { return borrowed_ ? borrowedSize_ : block_ ? blockSize_ : text_.size(); }

private:
    struct Free {
        void operator()(char* block) const { std::free(block); }
    };
    void Release();

    std::string text_;
    std::unique_ptr<char, Free> block_;
    std::size_t blockSize_ = 0;
    const char* borrowed_ = nullptr;
    std::size_t borrowedSize_ = 0;
};

}  // namespace cJass
