// Texts of a node kept in 16 bytes (ShortText) or 8 (TinyText). Almost
// every text of a script's tree (names, literals, operators) is short, so
// up to 15 (or 7) bytes are kept inside the object itself and only longer
// texts are put elsewhere: in the tree's arena when one is given (where
// they go with the tree, so that a node of a tree never needs its
// destructor run), else on the heap. The tree has hundreds of thousands of
// these, so the bytes saved against a standard string in each are a good
// part of the tree's memory.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "nodes/NodeArena.h"
#include "support/SmallCopy.h"

namespace cJass {

class ShortText {
public:
    ShortText() noexcept { SetInlineSize(0); }
    explicit ShortText(std::string_view text) : ShortText() { Assign(text); }
    ShortText(const ShortText& other) : ShortText(other.View()) {}
    ShortText& operator=(const ShortText& other) {
        if (this != &other) Assign(other.View());
        return *this;
    }
    ShortText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    ~ShortText() { FreeHeap(); }

    std::string_view View() const noexcept {
        if (!OutOfLine()) return std::string_view(bytes_, kInline - static_cast<unsigned char>(bytes_[kInline]));
        const char* block = HeapBlock();
        std::size_t size;
        std::memcpy(&size, block, sizeof size);
        return std::string_view(block + sizeof size, size);
    }
    operator std::string_view() const noexcept { return View(); }
    bool empty() const noexcept { return View().empty(); }
    // Whether the text is kept inside the object, so that the 16 bytes from
    // View().data() on may all be read (see OutputInterface::PutFromSixteen).
    bool Inside() const noexcept { return !OutOfLine(); }

    void clear() noexcept {
        FreeHeap();
        SetInlineSize(0);
    }
    // Takes the text of other, which is left empty: a text kept elsewhere
    // moves with its block, not copied.
    void TakeOver(ShortText& other) noexcept {
        FreeHeap();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.SetInlineSize(0);
    }

    // A longer text goes to the arena, when there is one; else to the heap.
    void Assign(std::string_view text, NodeArena* arena = nullptr) {
        if (text.size() > kInline) return AssignLong(text, arena);
        char copy[kInline];  // the text may lie in this object's own heap block
        CopySmall(copy, text.data(), text.size());
        FreeHeap();
        CopySmall(bytes_, copy, text.size());
        SetInlineSize(text.size());
    }

private:
    // A longer text: its size, then its bytes, in one heap block. Out of
    // line, so that the short case stays small where it is inlined.
    [[gnu::noinline]] void AssignLong(std::string_view text, NodeArena* arena) {
        const std::size_t size = text.size();
        char* block = arena ? static_cast<char*>(arena->Allocate(sizeof size + size, alignof(std::size_t)))
                            : new char[sizeof size + size];
        std::memcpy(block, &size, sizeof size);
        // Most long texts are names of 16 to 32 bytes: two moves of 16 (which
        // may overlap) instead of a call of memcpy.
        if (size <= 32) {
            std::memcpy(block + sizeof size, text.data(), 16);
            std::memcpy(block + sizeof size + size - 16, text.data() + size - 16, 16);
        } else {
            std::memcpy(block + sizeof size, text.data(), size);
        }
        FreeHeap();
        std::memcpy(bytes_, &block, sizeof block);
        bytes_[kInline] = static_cast<char>(arena ? kArenaTag : kHeapTag);
    }

    // The last byte tells the forms apart: kInline minus the length for a
    // text kept inside (so a text of 15 bytes ends in a zero byte), kHeapTag
    // for a text on the heap or kArenaTag for one in an arena, whose block
    // address starts the bytes.
    static constexpr std::size_t kInline = 15;
    static constexpr unsigned char kHeapTag = 0xFF;
    static constexpr unsigned char kArenaTag = 0xFE;

    bool OnHeap() const noexcept { return static_cast<unsigned char>(bytes_[kInline]) == kHeapTag; }
    bool OutOfLine() const noexcept { return static_cast<unsigned char>(bytes_[kInline]) >= kArenaTag; }
    void SetInlineSize(std::size_t size) noexcept { bytes_[kInline] = static_cast<char>(kInline - size); }
    char* HeapBlock() const noexcept {
        char* block;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }
    void FreeHeap() noexcept {
        if (OnHeap()) delete[] HeapBlock();
    }

    alignas(8) char bytes_[kInline + 1];
};

inline bool operator==(const ShortText& text, std::string_view other) noexcept { return text.View() == other; }

// The same idea in 8 bytes, for texts that are nearly always a few bytes
// (an operator such as "++" or "not"): up to 7 bytes inside, longer ones in
// the arena or on the heap. The first byte tells the forms apart: odd
// (twice the length plus one) for a text inside, or the low byte of the
// block's address: a multiple of 4 on the heap, whose blocks are aligned,
// and 2 more than one in an arena, where the block is placed so.
class TinyText {
public:
    TinyText() noexcept { SetInline(0); }
    TinyText(const TinyText& other) : TinyText() { Assign(other.View()); }
    TinyText& operator=(const TinyText& other) {
        if (this != &other) Assign(other.View());
        return *this;
    }
    TinyText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    ~TinyText() { FreeHeap(); }

    std::string_view View() const noexcept {
        if (!OutOfLine()) return std::string_view(bytes_ + 1, static_cast<unsigned char>(bytes_[0]) >> 1);
        const char* block = HeapBlock();
        std::size_t size;
        std::memcpy(&size, block, sizeof size);
        return std::string_view(block + sizeof size, size);
    }
    operator std::string_view() const noexcept { return View(); }
    bool empty() const noexcept { return View().empty(); }

    void Assign(std::string_view text, NodeArena* arena = nullptr) {
        if (text.size() <= kInline) {
            char copy[kInline];  // the text may lie in this object's own heap block
            CopySmall(copy, text.data(), text.size());
            FreeHeap();
            CopySmall(bytes_ + 1, copy, text.size());
            SetInline(text.size());
            return;
        }
        const std::size_t size = text.size();
        char* block = arena ? static_cast<char*>(arena->Allocate(2 + sizeof size + size, 4)) + 2
                            : new char[sizeof size + size];
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, text.data(), size);
        FreeHeap();
        std::memcpy(bytes_, &block, sizeof block);
    }

private:
    static_assert(std::endian::native == std::endian::little, "the first byte of an address is its low byte");
    static constexpr std::size_t kInline = 7;

    bool OutOfLine() const noexcept { return (bytes_[0] & 1) == 0; }
    bool OnHeap() const noexcept { return (bytes_[0] & 3) == 0; }
    void SetInline(std::size_t size) noexcept { bytes_[0] = static_cast<char>(size << 1 | 1); }
    char* HeapBlock() const noexcept {
        char* block;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }
    void FreeHeap() noexcept {
        if (OnHeap()) delete[] HeapBlock();
    }

    alignas(8) char bytes_[kInline + 1];
};

inline bool operator==(const TinyText& text, std::string_view other) noexcept { return text.View() == other; }

}  // namespace cJass
