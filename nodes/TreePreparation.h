// The one step between parsing and writing. The parser builds a tree in
// source order; before it is written, the tree is completed here, once:
// defines get the type of their value, local variables with a value move
// first, a class's constructor moves to the front, constant array indexes
// move up by one (unless the settings keep them), and every expression gets
// the types of its operands, which decide how "/" and "+" are written. The
// writers then only read the tree, so writing it twice gives the same text;
// preparing it again changes nothing already prepared.
//
// A file written as it is parsed is prepared a few top-level nodes at a
// time instead (TopLevelPreparation): each batch is declared, then its
// bodies are typed, with the tables of all the batches before it. The
// lookups that find no name are recorded in the root's ForwardReferences,
// which tells whether the result differs from the whole tree's.
#pragma once

#include <memory>

namespace cJass {

class RootNode;
class TreePreparer;

void PrepareTree(RootNode& root);

// A file parsed in pieces (a root and the roots that follow it): every
// piece's declarations go into one table first, as the whole tree's would;
// then each piece is prepared with that table, which is only read, so that
// pieces may be prepared on threads of their own at the same time.
class PiecePreparation {
public:
    explicit PiecePreparation(RootNode& first);
    ~PiecePreparation();
    PiecePreparation(const PiecePreparation&) = delete;
    PiecePreparation& operator=(const PiecePreparation&) = delete;

    void PreparePiece(RootNode& piece) const;

private:
    std::unique_ptr<TreePreparer> declared;
};

class TopLevelPreparation {
public:
    explicit TopLevelPreparation(RootNode& root);
    ~TopLevelPreparation();
    TopLevelPreparation(const TopLevelPreparation&) = delete;
    TopLevelPreparation& operator=(const TopLevelPreparation&) = delete;

    // Prepares the nodes the root holds now, none of which was prepared
    // before; the nodes may be freed afterwards.
    void PrepareRootSubnodes();

private:
    std::unique_ptr<TreePreparer> preparer;
};

}  // namespace cJass
