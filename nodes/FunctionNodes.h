// Functions, natives and comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/Node.h"
#include "nodes/ShortText.h"
#include "nodes/TextList.h"

namespace cJass {

// A function of a tree keeps its texts in the tree's arena and needs no
// destructor; only one made outside any tree frees its lists.
class Function : public Node {
public:
    Function(Node* parent, OutputInterface* sink);
    ~Function() override;
    void ToLua() override;
    void InitData(const Args& args) override;
    void AddIdentifier(const std::string& name) override;
    // Inline: asked for every identifier in the function, which mostly
    // holds no string of that length and last byte.
    bool HasIdentifier(std::string_view identifier) const override {
        return (stringIdShapes & ShapeBit(identifier)) != 0 && HasStringId(identifier);
    }

    std::string_view Name() const { return name.View(); }
    std::string_view ReturnType() const { return returnType.View(); }
    // Alternating type and name.
    const TextList& Params() const { return params; }
    bool IsNative() const { return native; }

private:
    ShortText name;
    ShortText returnType;
    TextList params;
    static std::uint64_t ShapeBit(std::string_view identifier) {
        const unsigned last = identifier.empty() ? 0u : static_cast<unsigned char>(identifier.back());
        return std::uint64_t{1} << ((identifier.size() * 8 + last) % 64);
    }
    void AddStringId(std::string_view identifier);
    bool HasStringId(std::string_view identifier) const;

    TextList stringIds;
    std::uint64_t stringIdShapes = 0;  // a ShapeBit for each of stringIds
    // Set when the return type arrives with a leading "!", which InitData strips.
    bool native = false;
};

class Comment : public Node {
public:
    Comment(Node* parent, OutputInterface* sink);
    void CountNodes() override {}
    void ToLua() override;
    void InitData(const Args& args) override;
    // InitData with its one text, for the parser, which need not build a list.
    void SetText(std::string_view given);

    std::string_view Text() const { return text.View(); }
    // Whether the comment is written on the line of the code before it
    // (a single line without a leading line-end mark).
    bool FollowsCode() const;

private:
    // Where the text begins after its leading line-end mark (0: no mark).
    std::size_t MarkLength() const;

    // In the node or the tree's arena: a comment needs no destructor.
    ShortText text;
};

}  // namespace cJass
