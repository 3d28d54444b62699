// File-level globals, defines and constants, and local declarations.
#pragma once

#include <string>
#include <vector>

#include "nodes/Node.h"
#include "nodes/ShortText.h"
#include "nodes/TextList.h"
#include "nodes/ValueType.h"

namespace cJass {

// Both kinds of declaration keep their texts in the tree's arena and need
// no destructor there.
class GlobalDeclaration : public Node {
public:
    GlobalDeclaration(Node* parent, OutputInterface* sink);
    void ToLua() override;
    void InitData(const Args& args) override;

    std::string_view Type() const { return type.View(); }
    std::string_view Name() const { return name.View(); }
    // A define: declared "macro_def" until its value's type is known.
    bool IsDefine() const { return type == "macro_def"; }
    // Gives a define the type of its value (typed like any expression),
    // when that is a number, a boolean or a string; done once, before
    // writing.
    void ResolveDefineType(ValueType valueType);
    bool IsNative() const { return native; }
    bool IsArray() const { return array; }

private:
    ShortText type;
    ShortText name;
    bool native = false;
    bool array = false;
};

class LocalDeclaration : public Node {
public:
    LocalDeclaration(Node* parent, OutputInterface* sink);
    ~LocalDeclaration() override;
    void ToLua() override;
    void InitData(const Args& args) override;

    // Declares one variable; returns its value operation (VarInitExpression).
    NodePtr AddVariable(const std::string& name, const std::string& arraySize);
    void MarkSuppressed() { suppressed = true; }
    bool IsSuppressed() const { return suppressed; }
    const TextList& Names() const { return names; }
    const TextList& ArraySizes() const { return arraySizes; }
    std::string_view ElementType() const { return elementType.View(); }
    // Moves the variables with a value before those without, each group
    // keeping its order: a Lua value list pairs values with the leading
    // names. Done once, before writing.
    void PutValuesFirst();

private:
    bool HasValue(std::size_t index) const;
    // Whether the value of variable index reads one of the variables
    // declared before it in this statement.
    bool ReadsEarlierVariable(std::size_t index) const;

    ShortText elementType;  // the declared type, shared by all its variables
    TextList names;
    TextList arraySizes;
    bool suppressed = false;
};

}  // namespace cJass
