#define TARVELIN_LOG_SOURCE "cJassNodes.cpp"
// Variable declarations. A global (variable, constant or define) becomes one
// unindented Lua assignment line, or a comment when it has no value; a local
// declaration statement becomes one "local" line with the initialised
// variables first, because a Lua value list pairs values with the leading
// names.
#include "nodes/Declarations.h"

#include <algorithm>
#include <numeric>

#include "nodes/LuaExpressions.h"
#include "nodes/LuaKeywords.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "support/Logger.h"
#include "support/Settings.h"

namespace cJass {

// --- GlobalDeclaration ---

GlobalDeclaration::GlobalDeclaration(Node* parent, OutputInterface* sink) : Node(KindGlobalDeclaration, parent, sink) {
    depth = 1;  // globals stand at the top level whatever the parser's node
}

void GlobalDeclaration::InitData(const Args& args) {
    if (args.size() != 2 && args.size() != 3) {
        ReportWrongArgs("cJass::GlobalDeclaration::InitData",
                        "GlobalDeclaration::InitData: Wrong set of input data. Got", args.size(), "2 or 3", args);
        return;
    }
    type.Assign(args[0], ListArena());
    name.Assign(LuaSafeName(args[1]), ListArena());
    if (root) root->AssertGlobalId(name);
    if (args.size() == 3) {
        native = args[2].find("native") != std::string::npos;
        array = args[2].find("array") != std::string::npos;
    }
}

void GlobalDeclaration::ResolveDefineType(ValueType valueType) {
    if (!IsDefine()) return;
    switch (valueType) {
        case ValueType::Integer: type.Assign("integer"); break;
        case ValueType::Real: type.Assign("real"); break;
        case ValueType::Boolean: type.Assign("boolean"); break;
        case ValueType::String:
            type.Assign("string");
            // So that the untyped rule of "+" knows it too.
            if (root) root->AddIdentifier(std::string(name.View()));
            break;
        default: break;
    }
}

void GlobalDeclaration::ToLua() {
    OutputInterface& out = *Sink();
    out.PutNewLine();
    if (root && root->Names().IsClassTable(name)) {
        // A struct's class table: its methods, statics and members' tables.
        PutText(out, name);
        out.Put(" = {}");
        if (g_Settings.UseEmmyDocAnnotations) {
            out.Put("\t---@class ");
            PutText(out, name);
        }
        ReportWritten();
        return;
    }
    if (array) {
        PutText(out, name);
        out.Put(" = ");
        out.Put(LuaArrayConstructor(type));
    } else if (subnodes.empty()) {
        out.Put("-- ");
        PutText(out, name);
    } else {
        PutText(out, name);
        out.Put(" = ");
        subnodes[0]->ToLua();
    }
    if (g_Settings.UseEmmyDocAnnotations) {
        out.Put("\t---@type ");
        PutText(out, type);
    }
    if (native) out.Put(" (native) ");
    out.Put("\t");
    ReportWritten();
}

// --- LocalDeclaration ---

LocalDeclaration::LocalDeclaration(Node* parent, OutputInterface* sink) : Node(KindLocalDeclaration, parent, sink) {}

LocalDeclaration::~LocalDeclaration() {
    if (!loose) return;  // a tree's arena holds the lists
    names.FreeHeap();
    arraySizes.FreeHeap();
}

void LocalDeclaration::InitData(const Args& args) {
    TLOG(_____LOGGER::Debug, "cJass::LocalDeclaration::InitData", "LocalDeclaration::InitData Args:", args);
    if (!args.empty()) elementType.Assign(args[0], ListArena());
}

NodePtr LocalDeclaration::AddVariable(const std::string& variable, const std::string& arraySize) {
    TLOG(_____LOGGER::Debug, "cJass::LocalDeclaration::AddVariable", "Adding local variable", variable);
    // A local may take the name of a global or a function: Lua's own
    // scoping hides the global inside the function, as JASS does.
    names.Append(LuaSafeName(variable), ListArena());
    arraySizes.Append(arraySize, ListArena());
    NodePtr value = CreateNode(KindOperation, this, Sink());
    static_cast<OperationObject&>(*value).Init("v", variable);  // InitData without a list of copies
    AddSubnode(value);
    return value;
}

bool LocalDeclaration::HasValue(std::size_t index) const {
    return !arraySizes[index].empty() || (index < subnodes.size() && subnodes[index]->SubnodeCount() > 0);
}

// Variables with a value move before those without, each group keeping its
// order; names, sizes and value operations move together.
void LocalDeclaration::PutValuesFirst() {
    const std::size_t count = names.size();
    std::size_t firstWithout = 0;
    while (firstWithout < count && HasValue(firstWithout)) ++firstWithout;
    std::size_t i = firstWithout;
    while (i < count && !HasValue(i)) ++i;
    if (i == count) return;  // already in order

    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(), [this](std::size_t index) { return HasValue(index); });
    std::vector<Node*> newValues;
    for (std::size_t index : order)
        if (index < subnodes.size()) newValues.push_back(subnodes[index]);
    for (std::size_t index = count; index < subnodes.size(); ++index) newValues.push_back(subnodes[index]);
    names.Reorder(order, ListArena());
    arraySizes.Reorder(order, ListArena());
    for (std::size_t index = 0; index < newValues.size(); ++index) subnodes[index] = newValues[index];
}

bool LocalDeclaration::ReadsEarlierVariable(std::size_t index) const {
    if (index == 0 || index >= subnodes.size()) return false;
    // The value's subtree, walked with a stack of its own.
    std::vector<const Node*> pending{subnodes[index]};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (const auto* op = node->GetKind() == KindOperation ? static_cast<const OperationObject*>(node) : nullptr) {
            const OpType type = op->GetOpType();
            if (type == OpType::Id || type == OpType::UnaryOperator) {
                for (std::size_t earlier = 0; earlier < index; ++earlier)
                    if (names[earlier] == op->Text()) return true;
            }
        }
        for (Node* child : node->Subnodes()) pending.push_back(child);
    }
    return false;
}

// One "local" statement for all the variables, unless a value reads a
// variable declared before it in the same declaration ("int a = 1, b = a +
// 1"): in one Lua statement the values are computed before any name is
// declared, so from there a new statement begins.
void LocalDeclaration::ToLua() {
    OutputInterface& out = *Sink();
    if (suppressed) {
        ReportWritten();
        return;
    }
    const std::size_t count = names.size();
    std::size_t valued = 0;
    while (valued < count && HasValue(valued)) ++valued;
    std::size_t from = 0;
    do {
        std::size_t to = from + 1;
        while (to < valued && !ReadsEarlierVariable(to)) ++to;
        if (to >= valued) to = count;  // the last statement takes the variables without a value
        out.PutNewLine();
        WriteIndent(out, 0);
        out.Put("local ");
        for (std::size_t i = from; i < to; ++i) {
            if (i > from) out.Put(", ");
            PutText(out, names.begin()[i]);
        }
        if (from < valued) {
            out.Put(" = ");
            for (std::size_t i = from; i < to && i < valued; ++i) {
                if (i > from) out.Put(", ");
                if (!arraySizes[i].empty())
                    out.Put(LuaArrayConstructor(elementType));
                else
                    subnodes[i]->ToLua();
            }
        }
        from = to;
    } while (from < count);
    ReportWritten();
}

}  // namespace cJass
