// Reading a script file into memory of its own, and keeping bytes handed
// over as a string.
#include "parser/ScriptText.h"

#include <cstring>
#include <new>

#include "platform/Platform.h"
#include "support/HugePages.h"

namespace cJass {

namespace {

// Bytes beyond the file's size in its first block: the read that finds
// the end needs room to be tried (and a file that grew a little fits).
constexpr std::size_t kEndProbe = 4096;

// Room for at least `bytes`: whole huge pages where they would stand
// nearly full (one fault of a huge page costs less than those of half of
// it in small pages), small pages where the rounding up to whole huge
// pages would add more than a sixteenth: a 3.2 MB script would otherwise
// hold 4 MB for as long as it is translated.
char* NewBlock(std::size_t bytes, std::size_t& capacity) {
    const std::size_t whole = (bytes + hugepages::kSize - 1) / hugepages::kSize * hugepages::kSize;
    if (bytes >= hugepages::kSize / 2 && whole - bytes <= bytes / 16)
        return static_cast<char*>(hugepages::Allocate(bytes, capacity));
    capacity = bytes;
    return static_cast<char*>(std::malloc(bytes));
}

}  // namespace

void ScriptText::Release() {
    borrowed_ = nullptr;
    borrowedSize_ = 0;
    block_.reset();
    blockSize_ = 0;
    std::string().swap(text_);
}

void ScriptText::Adopt(std::string bytes) {
    Release();
    text_ = std::move(bytes);
    text_.push_back('\0');
}

bool ScriptText::Read(const std::string& path) {
    Release();
    std::shared_ptr<platform::FileHandle> file = platform::OpenForReading(path);
    if (!file) return false;
    const long long length = platform::FileSize(*file);
    const std::size_t expected = length > 0 ? static_cast<std::size_t>(length) : 0;
    std::size_t capacity = 0;
    // Room for the NUL and for the read that finds the end: with only the
    // file's size, that read would find the block full and copy it all
    // into one twice as large.
    std::unique_ptr<char, Free> block(NewBlock(expected + 1 + kEndProbe, capacity));
    if (!block) throw std::bad_alloc();
    std::size_t size = 0;
    for (;;) {
        if (size + 1 == capacity) {
            // The file is longer than it was a moment ago: room for more.
            std::size_t larger = 0;
            std::unique_ptr<char, Free> grown(NewBlock(capacity * 2, larger));
            if (!grown) throw std::bad_alloc();
            std::memcpy(grown.get(), block.get(), size);
            block = std::move(grown);
            capacity = larger;
        }
        const long long got = platform::ReadSome(*file, block.get() + size, capacity - 1 - size);
        if (got < 0) return false;
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    block.get()[size] = '\0';
    block_ = std::move(block);
    blockSize_ = size + 1;
    return true;
}

}  // namespace cJass
