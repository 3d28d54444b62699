// Texts of a node kept in 16 bytes (ShortText) or 8 (TinyText). Almost
// every text of a script's tree (names, literals, operators) is short, so
// up to 15 (or 7) bytes are kept inside the object itself and only longer
// texts are put on the heap. The tree has hundreds of thousands of these,
// so the bytes saved against a standard string in each are a good part of
// the tree's memory.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
        if (!OnHeap()) return std::string_view(bytes_, kInline - static_cast<unsigned char>(bytes_[kInline]));
        const char* block = HeapBlock();
        std::size_t size;
        std::memcpy(&size, block, sizeof size);
        return std::string_view(block + sizeof size, size);
    }
    operator std::string_view() const noexcept { return View(); }
    bool empty() const noexcept { return View().empty(); }

    void clear() noexcept {
        FreeHeap();
        SetInlineSize(0);
    }

    void Assign(std::string_view text) {
        if (text.size() > kInline) return AssignLong(text);
        char copy[kInline];  // the text may lie in this object's own heap block
        CopySmall(copy, text.data(), text.size());
        if (OnHeap()) FreeHeap();
        CopySmall(bytes_, copy, text.size());
        SetInlineSize(text.size());
    }

private:
    // A longer text: its size, then its bytes, in one heap block. Out of
    // line, so that the short case stays small where it is inlined.
    [[gnu::noinline]] void AssignLong(std::string_view text) {
        const std::size_t size = text.size();
        char* block = new char[sizeof size + size];
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, text.data(), size);
        FreeHeap();
        std::memcpy(bytes_, &block, sizeof block);
        bytes_[kInline] = static_cast<char>(kHeapTag);
    }

    // The last byte tells the two forms apart: kInline minus the length for
    // a text kept inside (so a text of 15 bytes ends in a zero byte), or
    // kHeapTag for a text on the heap, whose block address starts the bytes.
    static constexpr std::size_t kInline = 15;
    static constexpr unsigned char kHeapTag = 0xFF;

    bool OnHeap() const noexcept { return static_cast<unsigned char>(bytes_[kInline]) == kHeapTag; }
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
// (an operator such as "++" or "not"): up to 7 bytes inside, longer ones on
// the heap. The first byte tells the forms apart: odd (twice the length
// plus one) for a text inside, or the low byte of the heap block's address,
// which is even as heap blocks are aligned.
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
        if (!OnHeap()) return std::string_view(bytes_ + 1, static_cast<unsigned char>(bytes_[0]) >> 1);
        const char* block = HeapBlock();
        std::size_t size;
        std::memcpy(&size, block, sizeof size);
        return std::string_view(block + sizeof size, size);
    }
    operator std::string_view() const noexcept { return View(); }
    bool empty() const noexcept { return View().empty(); }

    void Assign(std::string_view text) {
        if (text.size() <= kInline) {
            char copy[kInline];  // the text may lie in this object's own heap block
            CopySmall(copy, text.data(), text.size());
            FreeHeap();
            CopySmall(bytes_ + 1, copy, text.size());
            SetInline(text.size());
            return;
        }
        const std::size_t size = text.size();
        char* block = new char[sizeof size + size];
        std::memcpy(block, &size, sizeof size);
        std::memcpy(block + sizeof size, text.data(), size);
        FreeHeap();
        std::memcpy(bytes_, &block, sizeof block);
    }

private:
    static_assert(std::endian::native == std::endian::little, "the first byte of an address is its low byte");
    static constexpr std::size_t kInline = 7;

    bool OnHeap() const noexcept { return (bytes_[0] & 1) == 0; }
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
