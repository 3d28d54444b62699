#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// Type definitions, and what a class records while the parser reads its
// body: members (RegMember), methods (RegMethod) and each method's header.
// The Lua text of classes and methods is in ClassWriter.cpp.
#include "nodes/ClassNodes.h"

#include <algorithm>
#include <stdexcept>

#include "nodes/LuaKeywords.h"
#include "nodes/RootNode.h"
#include "support/Logger.h"

namespace cJass {

// --- TypeDef ---

TypeDef::TypeDef(Node* parent, OutputInterface* sink) : Node(KindTypeDef, parent, sink) {}

void TypeDef::InitData(const Args& args) {
    if (args.size() != 2) {
        ReportWrongArgs("cJass::TypeDef::InitData", "TypeDef::InitData: Wrong set of input data. Got", args.size(),
                        "2", args);
        return;
    }
    name = args[0];
    baseType = args[1];
}

// --- Class ---

Class::Class(Node* parent, OutputInterface* sink) : Node(KindClass, parent, sink) { depth += 1; }

void Class::InitData(const Args& args) {
    if (args.size() != 1) {
        ReportWrongArgs("cJass::Class::InitData", "Class::InitData: Wrong set of input data. Got", args.size(), "1",
                        args);
        return;
    }
    name = args[0];
}

bool Class::IsInstanceName(std::string_view candidate) const {
    return instanceNameIndex.contains(candidate);
}

void Class::AddInstanceName(const std::string& instanceName) {
    instanceNames.push_back(instanceName);
    instanceNameIndex.insert(instanceName);
}

void Class::RegMember(const Args& args, bool isStatic) {
    if (args.size() != 4) {
        ReportWrongArgs("cJass::Class::RegMember", " Class::RegMember: Wrong set of input data. Got", args.size(), "4",
                        args);
        return;
    }
    const std::string memberName(LuaSafeName(args[2]));
    if (root) root->AssertGlobalId(memberName);
    if (args[1] == "string") stringIds.push_back(memberName);
    ClassMember member{args[1], memberName, args[3], args[0] == "array"};
    if (isStatic) {
        staticMembers.push_back(std::move(member));
    } else {
        AddInstanceName(member.name);
        instanceMembers.push_back(std::move(member));
    }
}

Method* Class::RegMethod(const Args& args, bool isStatic) {
    if (args.size() < 2) {
        ReportWrongArgs("cJass::Class::RegMethod", " Class::RegMethod: Wrong set of input data. Got", args.size(),
                        "2 or more", args);
        return nullptr;
    }
    const std::string methodName(LuaSafeName(args[1]));
    if (args[0] == "string") stringIds.push_back(methodName);
    if (root) root->AssertGlobalId(methodName);
    if (!isStatic) AddInstanceName(methodName);

    Args header;
    header.reserve(args.size() + 1);
    header.emplace_back(isStatic ? "static" : "");
    header.insert(header.end(), args.begin(), args.end());

    NodePtr method = CreateNode(KindMethod, this, Sink());
    AddSubnode(method);  // before InitData: the method checks that its parent is this class
    method->InitData(header);
    return static_cast<Method*>(method.get());
}

// --- Method ---

Method::Method(Node* parent, OutputInterface* sink) : Node(KindMethod, parent, sink) {
    depth = 0;  // attaching places it one level below its class
    if (root) root->NoteMethod();
}

void Method::InitData(const Args& args) {
    if (args.size() < 3) {
        ReportWrongArgs("cJass::Method::InitData", "Method::InitData: Wrong set of input data. Got", args.size(),
                        "3 or more", args);
        return;
    }
    if (!parent || parent->GetKind() != KindClass)
        throw std::runtime_error("Method::InitData: Error, top node must be class. Wrong declaration of method.");
    name = LuaSafeName(args[2]);
    if (root) root->AssertGlobalId(name);
    isStatic = args[0] == "static";
    returnType = args[1];
    const std::vector<std::string>& classStrings = static_cast<const Class*>(parent)->StringIds();
    stringIds.insert(stringIds.end(), classStrings.begin(), classStrings.end());
    bool stringType = false;
    for (std::size_t i = 3; i < args.size(); ++i) {
        std::string entry(LuaSafeName(args[i]));
        if ((i - 3) % 2 == 0)
            stringType = entry == "string";
        else if (stringType)
            stringIds.push_back(entry);
        params.push_back(std::move(entry));
    }
}

void Method::AddIdentifier(const std::string& identifier) { stringIds.push_back(identifier); }

bool Method::HasIdentifier(std::string_view identifier) const {
    return std::find(stringIds.begin(), stringIds.end(), identifier) != stringIds.end();
}

}  // namespace cJass
