// The text of the token being handled. Most tokens are a plain run of the
// script's bytes (a name, a number, a comment's text) or one delimiter byte;
// such a token is kept as a view of those bytes, which stay in place while
// the file is lexed, or of a fixed byte, so that it costs no copy. A change
// that the view cannot follow (a byte that does not come right after it, a
// quote put in front) first makes the text a string of its own.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cJass {

namespace tokentext {

// Every byte value once, at its own index: the views of one byte.
constexpr std::array<char, 256> MakeBytes() {
    std::array<char, 256> bytes{};
    for (int c = 0; c < 256; ++c) bytes[static_cast<std::size_t>(c)] = static_cast<char>(c);
    return bytes;
}
inline constexpr std::array<char, 256> kBytes = MakeBytes();

}  // namespace tokentext

class TokenText {
public:
    TokenText() = default;
    TokenText(const TokenText&) = delete;
    TokenText& operator=(const TokenText&) = delete;

    std::string_view View() const { return std::string_view(data_, size_); }
    operator std::string_view() const { return View(); }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t index) const { return data_[index]; }
    bool operator==(std::string_view other) const { return View() == other; }
    // Whether the text is a view of the content or of a fixed byte (which
    // stay in place until the file is parsed), not a string of its own.
    bool IsView() const { return !Owned(); }

    void clear() {
        data_ = tokentext::kBytes.data();
        size_ = 0;
    }
    // The one byte c.
    void SetByte(char c) {
        data_ = &tokentext::kBytes[static_cast<unsigned char>(c)];
        size_ = 1;
    }
    // Adds the size bytes at text, which lie in the script: the view grows
    // when they follow it there (or the text is empty).
    [[gnu::always_inline]] void Extend(const char* text, std::size_t size) {
        if (size_ == 0) {
            data_ = text;
            size_ = size;
        } else if (data_ + size_ == text && !Owned()) {
            size_ += size;
        } else {
            Append(text, size);
        }
    }
    void push_back(char c) {
        Own().push_back(c);
        Sync();
    }
    void PushFront(char c) {
        Own().insert(own_.begin(), c);
        Sync();
    }
    void Prepend(std::string_view text) {
        Own().insert(0, text);
        Sync();
    }
    TokenText& operator=(std::string text) {
        own_ = std::move(text);
        Sync();
        return *this;
    }
    TokenText& operator=(std::string_view text) {
        own_.assign(text.data(), text.size());  // safe when text is a piece of own_
        Sync();
        return *this;
    }

private:
    [[gnu::noinline]] void Append(const char* text, std::size_t size) {
        Own().append(text, size);
        Sync();
    }
    bool Owned() const { return data_ == own_.data(); }
    std::string& Own() {
        if (!Owned()) {
            own_.assign(data_, size_);
            data_ = own_.data();
        }
        return own_;
    }
    void Sync() {
        data_ = own_.data();
        size_ = own_.size();
    }

    const char* data_ = tokentext::kBytes.data();
    std::size_t size_ = 0;
    std::string own_;
};

inline bool operator==(std::string_view text, const TokenText& token) { return token == text; }

}  // namespace cJass
