#include "nodes/TreePreparation.h"

#include "nodes/ClassNodes.h"
#include "nodes/Declarations.h"
#include "nodes/ExpressionTypes.h"
#include "nodes/FunctionNodes.h"
#include "nodes/OperationObject.h"
#include "nodes/RootNode.h"
#include "nodes/SymbolTable.h"
#include "support/Settings.h"

namespace cJass {

namespace {

// Operations whose subnodes form one expression.
bool HoldsExpression(OpType type) {
    switch (type) {
        case OpType::Wrapper:
        case OpType::Return:
        case OpType::ExitWhen:
        case OpType::DoStatement:
        case OpType::Expression:
        case OpType::VarInitExpression:
        case OpType::Argument:
        case OpType::GlobalInit:
        case OpType::Index: return true;
        default: return false;
    }
}

// A define is typed only when its value is a single literal: it is text
// that cJass pastes wherever the name stands, so an expression's type
// could change with the names around each use. Untyped, it keeps the
// untyped rules ("/" stays "/").
ValueType DefineValueType(const GlobalDeclaration& define) {
    if (define.SubnodeCount() == 0) return ValueType::Unknown;
    const Node& value = *define.Subnodes()[0];
    if (value.SubnodeCount() != 1) return ValueType::Unknown;
    const OperationObject* literal = AsOperation(value.Subnodes()[0]);
    if (!literal || literal->GetOpType() != OpType::Constant) return ValueType::Unknown;
    return ExpressionTypes::ConstantType(literal->ConstClass());
}

}  // namespace

class TreePreparer {
public:
    explicit TreePreparer(RootNode& root) : root(root), types(root, symbols) {}

    // The names a batch does not find may be declared by a later one.
    void RecordMisses() { symbols.RecordMissesIn(&root.References()); }
    void ForgetMisses() { symbols.RecordMissesIn(nullptr); }

    void PrepareBatch() {
        for (Node* sub : root.Subnodes()) Declare(*sub);
        VisitSubnodes(root);
        symbols.ForgetClass();
    }

    // The declarations of the root and of the roots that follow it.
    void DeclareRoot() {
        for (Node* sub : root.Subnodes()) Declare(*sub);
    }
    void DeclareFunction(std::string_view name, ValueType returns) { symbols.AddFunction(name, returns); }
    // The globals and functions are those another preparer declared.
    void UseNamesOf(const TreePreparer& file) { symbols.UseFileNamesOf(file.symbols); }
    void VisitRoot() { VisitSubnodes(root); }

    void Run() {
        // Functions may use globals and functions declared further down
        // (defines, cJass), so every declaration is known before any body.
        // Tables sized for what the file declares: most of the root's
        // subnodes are line ends and statements of no name.
        std::size_t globals = 0, functions = 0;
        for (const Node* sub : root.Subnodes()) {
            if (sub->GetKind() == KindGlobalDeclaration) ++globals;
            else if (sub->GetKind() == KindFunction) ++functions;
        }
        symbols.Reserve(globals, functions);
        for (Node* sub : root.Subnodes()) Declare(*sub);
        VisitSubnodes(root);
    }

private:
    void Declare(Node& node) {
        switch (node.GetKind()) {
            case KindGlobalDeclaration: {
                auto& global = static_cast<GlobalDeclaration&>(node);
                if (global.IsDefine()) global.ResolveDefineType(DefineValueType(global));
                symbols.AddGlobal(global.Name(), ValueTypeOf(global.Type()));
                break;
            }
            case KindFunction: {
                const auto& function = static_cast<const Function&>(node);
                symbols.AddFunction(function.Name(), ValueTypeOf(function.ReturnType()));
                break;
            }
            case KindClass:
                // Static members are written as globals.
                for (const ClassMember& member : static_cast<const Class&>(node).StaticMembers())
                    symbols.AddGlobal(member.name, ValueTypeOf(member.type));
                break;
            default: break;
        }
    }

    void Visit(Node& node) {
        switch (node.GetKind()) {
            case KindFunction:
                symbols.EnterFunction(nullptr);
                symbols.AddParameters(static_cast<const Function&>(node).Params());
                VisitSubnodes(node);
                symbols.LeaveFunction();
                break;
            case KindMethod: {
                const Node* owner = node.GetParent();
                symbols.EnterFunction(owner && owner->GetKind() == KindClass ? static_cast<const Class*>(owner)
                                                                             : nullptr);
                symbols.AddParameters(static_cast<const Method&>(node).Params());
                VisitSubnodes(node);
                symbols.LeaveFunction();
                break;
            }
            case KindClass:
                static_cast<Class&>(node).PutConstructorFirst();
                VisitSubnodes(node);
                break;
            case KindLocalDeclaration: {
                auto& local = static_cast<LocalDeclaration&>(node);
                local.PutValuesFirst();
                const ValueType type = ValueTypeOf(local.ElementType());
                for (const ShortText& name : local.Names()) symbols.AddLocal(name.View(), type);
                VisitSubnodes(node);
                break;
            }
            case KindGlobalDeclaration: VisitSubnodes(node); break;
            case KindOperation: VisitOperation(static_cast<OperationObject&>(node), false); break;
            default: break;
        }
    }

    // Inner expressions first: an expression in parentheses keeps the type
    // of its value, which the expression around it then reads without
    // reading the inner one again.
    void VisitOperation(OperationObject& op, bool parentReadsTypes) {
        const OpType type = op.GetOpType();
        if (type == OpType::Index && incrementIndexes && op.SubnodeCount() == 1)
            if (OperationObject* index = AsOperation(op.Subnodes()[0])) index->MoveConstantIndexUp();
        const bool holder = HoldsExpression(type) || (type == OpType::UnaryOperator && op.IsCompound());
        const bool readsTypes = holder && op.MayNeedTypes() && ExpressionTypes::NeedsTypes(op);
        // Whether the expression around reads this one's value: a
        // parenthesised expression is read by the expression around it, and
        // passes that on to a parenthesised expression directly inside.
        const bool isRead = type == OpType::Expression && parentReadsTypes;
        // A single leaf (an argument, an index, a returned value of one
        // name or literal) has nothing to visit: the call is spared.
        if (op.SubnodeCount() != 1 || !IsPlainLeaf(*op.Subnodes()[0])) VisitSubnodes(op, readsTypes || isRead);
        if (readsTypes || isRead) types.Mark(op, isRead);
    }

    static bool IsPlainLeaf(const Node& node) {
        return node.SubnodeCount() == 0 && node.GetKind() != KindLocalDeclaration;
    }

    // Most nodes are leaves (names, literals, operators), and a leaf other
    // than a local declaration has nothing to prepare.
    void VisitSubnodes(Node& node, bool readsTypes = false) {
        for (Node* sub : node.Subnodes()) {
            if (IsPlainLeaf(*sub)) continue;
            if (sub->GetKind() == KindOperation) VisitOperation(static_cast<OperationObject&>(*sub), readsTypes);
            else Visit(*sub);
        }
    }

    RootNode& root;
    // Has to stay declared before types, whose constructor takes it, because members are built in
    // this order.
    SymbolTable symbols;
    ExpressionTypes types;
    const bool incrementIndexes = !g_Settings.DoNotIncrementArrayIndexConstants;
};

void PrepareTree(RootNode& root) {
    root.ClearPreparation();
    TreePreparer(root).Run();
}

PiecePreparation::PiecePreparation(RootNode& first) : declared(std::make_unique<TreePreparer>(first)) {
    first.ClearPreparation();
    declared->DeclareRoot();
}

PiecePreparation::~PiecePreparation() = default;

void PiecePreparation::AddFunction(std::string_view name, std::string_view returnType) {
    declared->DeclareFunction(name, ValueTypeOf(returnType));
}

void PiecePreparation::PreparePiece(RootNode& piece) const {
    TreePreparer preparer(piece);
    preparer.UseNamesOf(*declared);
    preparer.VisitRoot();
}

void TopLevelPreparation::UseFileNamesOf(const PiecePreparation& file) {
    preparer->UseNamesOf(*file.declared);
    // Every global and function of the file is known: a name not found is
    // none of the file's, and is not recorded as one it may declare later.
    preparer->ForgetMisses();
}

TopLevelPreparation::TopLevelPreparation(RootNode& root) : preparer(std::make_unique<TreePreparer>(root)) {
    preparer->RecordMisses();
}

TopLevelPreparation::~TopLevelPreparation() = default;

void TopLevelPreparation::PrepareRootSubnodes() { preparer->PrepareBatch(); }

}  // namespace cJass
