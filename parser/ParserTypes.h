// The small vocabularies the lexer and the token handler share: the class of
// a byte, the kind of a token, and the syntactic context kept on the
// block-state stack. The numbers are the values the handler stores and
// compares, so they are fixed.
#pragma once

#include <cstdint>

namespace cJass {

enum class CharClass : std::uint8_t {
    None = 0,  // "no delimiter": the class passed with a plain flush
    Other = 1,
    Blank = 2,
    LineFeed = 3,
    CarriageReturn = 4,
    Letter = 5,
    Digit = 6,
    OperatorChar = 7,
    Dot = 8,
    Comma = 9,
    DoubleQuote = 10,
    SingleQuote = 11,
    OpenBrace = 12,
    CloseBrace = 13,
    OpenParen = 14,
    CloseParen = 15,
    OpenBracket = 16,
    CloseBracket = 17,
    Semicolon = 18,
    Backslash = 19,
};

enum class TokenKind : std::uint8_t {
    None = 0,
    LineEnd = 1,
    Identifier = 2,
    TypeName = 3,
    Return = 4,
    Lambda = 5,
    Operator = 6,
    Dot = 7,
    Increment = 8,
    CompoundAssign = 9,
    Literal = 10,
    OpenParen = 11,
    CloseParen = 12,
    OpenBracket = 13,
    CloseBracket = 14,
    If = 15,
    Else = 16,
    ElseIf = 17,
    Comment = 18,
    Comma = 19,
    While = 20,
    Semicolon = 21,
    OpenBrace = 22,
    CloseBrace = 23,
    Skipped = 24,
    Do = 25,
    WhileNot = 26,
    Then = 27,
    ExitWhen = 28,
    Loop = 29,
    Function = 30,
    EndFunction = 31,
    EndIf = 32,
    EndLoop = 33,
    Takes = 34,
    Returns = 35,
    Array = 36,
    For = 37,
    Constant = 38,
    Native = 39,
    Type = 40,
    Class = 41,
    EndStruct = 42,
    Method = 43,
    EndMethod = 44,
    This = 45,
    Private = 46,
    Public = 47,
    Static = 48,
    Evaluate = 49,
    Allocate = 50,
};

enum class BlockState : std::uint8_t {
    TopLevel = 0,
    Globals = 1,
    Defines = 2,
    ShortFunctionHeader = 3,
    FunctionHeader = 4,
    CallArguments = 5,
    TypeDeclaration = 6,
    ConstantDeclaration = 7,
};

}  // namespace cJass
