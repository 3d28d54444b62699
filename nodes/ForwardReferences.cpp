#include "nodes/ForwardReferences.h"

namespace cJass {

namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

void ForwardReferences::Insert(std::uint64_t hash) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (slots_[i] == hash) return;  // missed before
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++used_;
            return;
        }
    }
}

bool ForwardReferences::Contains(std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (slots_[i] == hash) return true;
        if (slots_[i] == 0) return false;
    }
}

void ForwardReferences::Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t hash : old) {
        if (hash == 0) continue;
        std::size_t i = hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = hash;
    }
}

void ForwardReferences::Clear() {
    slots_.assign(kFirstSlots, 0);
    used_ = 0;
    laterDeclaration_ = false;
}

}  // namespace cJass
