// A short list of texts kept by a node (a function's parameter list, its
// string names): compact texts in one array that, for a node of a tree,
// comes from the tree's arena with the long texts, so that the node owns no
// heap memory and needs no destructor. A node made outside any tree keeps
// the list on the heap and frees it with FreeHeap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/NodeArena.h"
#include "nodes/ShortText.h"

namespace cJass {

class TextList {
public:
    using value_type = ShortText;
    using iterator = const ShortText*;
    using const_iterator = const ShortText*;

    TextList() = default;
    TextList(const TextList&) = delete;
    TextList& operator=(const TextList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view operator[](std::size_t index) const { return items_[index].View(); }
    const ShortText* begin() const { return items_; }
    const ShortText* end() const { return items_ + size_; }

    // Room for count more texts in one block, not one per doubling.
    void Reserve(std::size_t count, NodeArena* arena) {
        if (size_ + count > capacity_) MoveTo(size_ + count, arena);
    }
    void Append(std::string_view text, NodeArena* arena) {
        if (size_ == capacity_) MoveTo(capacity_ < 4 ? 4 : capacity_ * 2, arena);
        ShortText* item = new (items_ + size_) ShortText();
        item->Assign(text, arena);
        ++size_;
    }
    // The texts in the order given (a permutation of their indexes).
    void Reorder(const std::vector<std::size_t>& order, NodeArena* arena) {
        ShortText* old = items_;
        const std::uint32_t size = size_;
        items_ = nullptr;
        size_ = capacity_ = 0;
        MoveTo(size, arena);
        for (std::size_t index : order) new (items_ + size_++) ShortText(), items_[size_ - 1].TakeOver(old[index]);
        if (!arena) std::free(old);
    }
    // For a list made without arena: frees its texts and its array.
    void FreeHeap() noexcept {
        for (std::uint32_t i = 0; i < size_; ++i) items_[i].~ShortText();
        std::free(items_);
        items_ = nullptr;
        size_ = capacity_ = 0;
    }

    friend bool operator==(const TextList& list, const std::vector<std::string>& texts) {
        if (list.size() != texts.size()) return false;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (list[i] != texts[i]) return false;
        return true;
    }

private:
    // The texts move to a larger array; storage an arena gave stays with
    // the tree.
    void MoveTo(std::size_t capacity, NodeArena* arena) {
        if (capacity > UINT32_MAX) throw std::bad_alloc();
        const std::size_t bytes = capacity * sizeof(ShortText);
        void* storage = arena ? arena->Allocate(bytes, alignof(ShortText)) : std::malloc(bytes);
        if (!storage) throw std::bad_alloc();
        auto* items = static_cast<ShortText*>(storage);
        for (std::uint32_t i = 0; i < size_; ++i) new (items + i) ShortText(), items[i].TakeOver(items_[i]);
        if (!arena) std::free(items_);
        items_ = items;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }

    ShortText* items_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace cJass
