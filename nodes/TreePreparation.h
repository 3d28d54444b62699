// The one step between parsing and writing. The parser builds a tree in
// source order; before it is written, the tree is completed here, once:
// defines get the type of their value, local variables with a value move
// first, a class's constructor moves to the front, constant array indexes
// move up by one (unless the settings keep them), and every expression gets
// the types of its operands, which decide how "/" and "+" are written. The
// writers then only read the tree, so writing it twice gives the same text;
// preparing it again changes nothing already prepared.
#pragma once

namespace cJass {

class RootNode;

void PrepareTree(RootNode& root);

}  // namespace cJass
