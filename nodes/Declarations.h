// File-level globals, defines and constants, and local declarations.
#pragma once

#include <string>
#include <vector>

#include "nodes/Node.h"

namespace cJass {

class GlobalDeclaration : public Node {
public:
    GlobalDeclaration(Node* parent, OutputInterface* sink);
    void ToLua() override;
    void InitData(const Args& args) override;

    const std::string& Type() const { return type; }
    const std::string& Name() const { return name; }
    bool IsNative() const { return native; }
    bool IsArray() const { return array; }

private:
    std::string type;
    std::string name;
    bool native = false;
    bool array = false;
};

class LocalDeclaration : public Node {
public:
    LocalDeclaration(Node* parent, OutputInterface* sink);
    void ToLua() override;
    void InitData(const Args& args) override;

    // Declares one variable; returns its value operation (VarInitExpression).
    NodePtr AddVariable(const std::string& name, const std::string& arraySize);
    void MarkSuppressed() { suppressed = true; }
    bool IsSuppressed() const { return suppressed; }
    const std::vector<std::string>& Names() const { return names; }
    const std::vector<std::string>& ArraySizes() const { return arraySizes; }

private:
    bool HasValue(std::size_t index) const;
    void PutValuesFirst();

    std::string elementType;  // the declared type, shared by all its variables
    std::vector<std::string> names;
    std::vector<std::string> arraySizes;
    bool suppressed = false;
};

}  // namespace cJass
