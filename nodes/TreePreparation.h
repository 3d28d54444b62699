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

#include <string_view>

#include <memory>

namespace cJass {

class RootNode;
class TreePreparer;

void PrepareTree(RootNode& root);

// A file parsed in pieces: the names every piece is typed with, as the
// whole tree's would be: the first piece's declarations, then the
// functions the later pieces declare (as their header lines tell; the
// parse checks it afterwards). Only read once made, so that pieces may be
// typed on threads of their own at the same time.
class PiecePreparation {
public:
    explicit PiecePreparation(RootNode& first);
    ~PiecePreparation();
    PiecePreparation(const PiecePreparation&) = delete;
    PiecePreparation& operator=(const PiecePreparation&) = delete;

    void AddFunction(std::string_view name, std::string_view returnType);
    // The whole tree of a piece, typed with these names.
    void PreparePiece(RootNode& piece) const;

private:
    friend class TopLevelPreparation;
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
    // Globals and functions are those of a file parsed in pieces, which
    // the batches only read.
    void UseFileNamesOf(const PiecePreparation& file);

private:
    std::unique_ptr<TreePreparer> preparer;
};

}  // namespace cJass
