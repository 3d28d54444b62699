// Type definitions, structs/classes on the metatable pattern, and methods.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "nodes/Node.h"
#include "nodes/TextSet.h"

namespace cJass {

class Method;

// A method named "create" or "new": the class's constructor. Its return
// statement is written by the class, not by the method.
bool IsConstructorMethod(const Node* node);

class TypeDef : public Node {
public:
    TypeDef(Node* parent, OutputInterface* sink);
    void CountNodes() override {}
    void ToLua() override;
    void InitData(const Args& args) override;

    const std::string& Name() const { return name; }
    const std::string& BaseType() const { return baseType; }

private:
    std::string name;
    std::string baseType;
};

struct ClassMember {
    std::string type;
    std::string name;
    std::string value;
    bool isArray = false;
};

class Class : public Node {
public:
    Class(Node* parent, OutputInterface* sink);
    void ToLua() override;
    void InitData(const Args& args) override;

    void RegMember(const Args& args, bool isStatic);
    // Creates the method inside the class; null on a wrong argument count.
    Method* RegMethod(const Args& args, bool isStatic);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& InstanceNames() const { return instanceNames; }
    const std::vector<std::string>& StringIds() const { return stringIds; }
    const std::vector<ClassMember>& InstanceMembers() const { return instanceMembers; }
    const std::vector<ClassMember>& StaticMembers() const { return staticMembers; }
    bool IsInstanceName(std::string_view name) const;
    // Moves the constructor ("new" or "create") to the front, where the
    // writer expects it; done once, before writing.
    void PutConstructorFirst();

private:
    void WriteMember(const ClassMember& member, std::string_view commentPrefix, std::string_view prefix,
                     bool annotations) const;
    void AddInstanceName(const std::string& instanceName);
    // The constructor, which the preparation put first; null if none.
    const Method* Constructor() const;
    void WriteMembers(const Method* constructor) const;
    void WriteConstructorTail(const Method* constructor) const;

    std::string name;
    std::vector<ClassMember> instanceMembers;
    std::vector<ClassMember> staticMembers;
    std::vector<std::string> instanceNames{"deallocate", "destroy"};
    std::vector<std::string> stringIds;
    // The same names as instanceNames, for the lookup every identifier
    // inside a method makes.
    TextSet instanceNameIndex{"deallocate", "destroy"};
};

class Method : public Node {
public:
    Method(Node* parent, OutputInterface* sink);
    void ToLua() override;
    void InitData(const Args& args) override;
    void AddIdentifier(const std::string& name) override;
    bool HasIdentifier(std::string_view name) const override;

    void SetInstanceLocal(const std::string& local) { instanceLocal = local; }
    const std::string& InstanceLocal() const { return instanceLocal; }
    const std::string& Name() const { return name; }
    const std::string& ReturnType() const { return returnType; }
    const std::vector<std::string>& Params() const { return params; }
    bool IsStatic() const { return isStatic; }

private:

    std::string name;
    std::string instanceLocal;
    std::string returnType;
    std::vector<std::string> params;
    std::vector<std::string> stringIds;
    bool isStatic = false;
};

}  // namespace cJass
