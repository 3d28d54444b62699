// Token kinds: fixed words, literal shapes, identifiers, the type names a
// file declares, and which test wins when several would match.
#include <string>
#include <vector>

#include "parser/FixedWords.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using cJass::TokenKind;

// Hands single texts straight to _classifyToken and compares the kind that comes back. The table
// test works on a new parser that has parsed nothing, so it sees the built-in words and shapes
// alone. The other two tests call ParseContent first, because a parse fills _typeNames and the
// classifier consults that list. The list outlives the parse that filled it and is emptied when
// the next one starts, so the order of parsing and classifying decides the answers.
struct KindCase {
    // Not passed through the lexer, so it may hold text the lexer would cut up, such as "a-b", and
    // literals keep their quotes.
    std::string token;
    TokenKind kind;
};

// Adds nothing to the fixture but a suite name. The fixture builds a parser for each test, so type
// names declared in one test cannot reach another.
class ParserClassifier : public ParserTest {};

TEST_F(ParserClassifier, GivesEachTokenItsKind) {
    const std::vector<KindCase> cases = {
        // blanks and punctuation
        {"", TokenKind::None}, {" ", TokenKind::None}, {"\t", TokenKind::None}, {";", TokenKind::Semicolon},
        {"{", TokenKind::OpenBrace}, {"}", TokenKind::CloseBrace}, {",", TokenKind::Comma},
        {"(", TokenKind::OpenParen}, {")", TokenKind::CloseParen}, {"[", TokenKind::OpenBracket},
        {"]", TokenKind::CloseBracket}, {".", TokenKind::Dot},
        // type words, first and last of the list, the cJass and vJass ones
        {"int", TokenKind::TypeName}, {"ability", TokenKind::TypeName}, {"integer", TokenKind::TypeName},
        {"terraindeformation", TokenKind::TypeName}, {"thistype", TokenKind::TypeName},
        {"nothing", TokenKind::TypeName}, {"void", TokenKind::TypeName}, {"bool", TokenKind::TypeName},
        {"widgetevent", TokenKind::TypeName}, {"Integer", TokenKind::Identifier},
        // keywords
        {"class", TokenKind::Class}, {"struct", TokenKind::Class}, {"evaluate", TokenKind::Evaluate},
        {"endstruct", TokenKind::EndStruct}, {"method", TokenKind::Method}, {"endmethod", TokenKind::EndMethod},
        {"this", TokenKind::This}, {"private", TokenKind::Private}, {"public", TokenKind::Public},
        {"static", TokenKind::Static}, {"type", TokenKind::Type}, {"constant", TokenKind::Constant},
        {"native", TokenKind::Native}, {"allocate", TokenKind::Allocate}, {"do", TokenKind::Do},
        {"for", TokenKind::For}, {"whilenot", TokenKind::WhileNot}, {"then", TokenKind::Then},
        {"exitwhen", TokenKind::ExitWhen}, {"return", TokenKind::Return}, {"lambda", TokenKind::Lambda},
        {"if", TokenKind::If}, {"else", TokenKind::Else}, {"elseif", TokenKind::ElseIf},
        {"while", TokenKind::While}, {"loop", TokenKind::Loop}, {"local", TokenKind::Skipped},
        {"call", TokenKind::Skipped}, {"set", TokenKind::Skipped}, {"function", TokenKind::Function},
        {"endfunction", TokenKind::EndFunction}, {"endif", TokenKind::EndIf}, {"endloop", TokenKind::EndLoop},
        {"takes", TokenKind::Takes}, {"returns", TokenKind::Returns}, {"array", TokenKind::Array},
        // words the handler knows by their text are identifiers
        {"globals", TokenKind::Identifier}, {"endglobals", TokenKind::Identifier}, {"define", TokenKind::Identifier},
        {"enddefine", TokenKind::Identifier}, {"extends", TokenKind::Identifier}, {"endclass", TokenKind::Identifier},
        {"library", TokenKind::Identifier}, {"scope", TokenKind::Identifier}, {"create", TokenKind::Identifier},
        // matching is case-sensitive
        {"If", TokenKind::Identifier}, {"ENDIF", TokenKind::Identifier}, {"Endif", TokenKind::Identifier},
        // operators
        {"-", TokenKind::Operator}, {"+", TokenKind::Operator}, {"=", TokenKind::Operator},
        {"==", TokenKind::Operator}, {"!=", TokenKind::Operator}, {"*", TokenKind::Operator},
        {"/", TokenKind::Operator}, {"&&", TokenKind::Operator}, {"||", TokenKind::Operator},
        {"!", TokenKind::Operator}, {"or", TokenKind::Operator}, {"and", TokenKind::Operator},
        {"not", TokenKind::Operator}, {">", TokenKind::Operator}, {"<", TokenKind::Operator},
        {"<=", TokenKind::Operator}, {">=", TokenKind::Operator}, {"->", TokenKind::Operator},
        {"++", TokenKind::Increment}, {"--", TokenKind::Increment}, {"+=", TokenKind::CompoundAssign},
        {"-=", TokenKind::CompoundAssign}, {"*=", TokenKind::CompoundAssign}, {"/=", TokenKind::CompoundAssign},
        {"%", TokenKind::Operator}, {"^", TokenKind::None}, {"=-", TokenKind::None}, {"&", TokenKind::None},
        // comments
        {"//", TokenKind::Comment}, {"/*", TokenKind::Comment}, {"// text", TokenKind::Comment},
        {"/*x*/", TokenKind::Comment},
        // literals
        {"true", TokenKind::Literal}, {"false", TokenKind::Literal}, {"null", TokenKind::Literal},
        {"0x1F", TokenKind::Literal}, {"0xff", TokenKind::Literal}, {"0x", TokenKind::None},
        {"0X1F", TokenKind::Literal}, {"0x1G", TokenKind::None}, {"$FF", TokenKind::Literal},
        {"$", TokenKind::None}, {"$G", TokenKind::None}, {"0", TokenKind::Literal}, {"12", TokenKind::Literal},
        {".5", TokenKind::Literal}, {".5f", TokenKind::Literal}, {"1.5", TokenKind::Literal},
        {"1.5f", TokenKind::Literal}, {"1.", TokenKind::Literal}, {"..", TokenKind::Literal},
        {"1.2.3", TokenKind::Literal}, {".", TokenKind::Dot}, {"1f", TokenKind::None}, {"1x", TokenKind::None},
        {"'hfoo'", TokenKind::Literal}, {"''", TokenKind::Literal}, {"'", TokenKind::None},
        {"'a\nb'", TokenKind::None}, {"\"s\"", TokenKind::Literal}, {"\"a\rb\"", TokenKind::None},
        // identifiers
        {"a", TokenKind::Identifier}, {"_", TokenKind::Identifier}, {"a1_b", TokenKind::Identifier},
        {"1a", TokenKind::None}, {"a-b", TokenKind::None}, {"\xE9t\xE9", TokenKind::None},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(static_cast<int>(parser->_classifyToken(c.token)), static_cast<int>(c.kind))
            << "token \"" << c.token << "\"";
        // The handler tells the classifier when the lexer saw a name's shape;
        // the kind is the same by that shorter path.
        if (cJass::IsIdentifierText(c.token)) {
            EXPECT_EQ(static_cast<int>(parser->_classifyToken(c.token, true)), static_cast<int>(c.kind))
                << "name-shaped token \"" << c.token << "\"";
        }
        // So does a token the lexer saw to be digits and dots only.
        if (!c.token.empty() && cJass::TokenShape::Of(c.token).numDot) {
            EXPECT_EQ(static_cast<int>(parser->_classifyNumber(c.token)), static_cast<int>(c.kind))
                << "number-shaped token \"" << c.token << "\"";
        }
    }
}

TEST_F(ParserClassifier, NamesDeclaredInTheFileAreTypeNames) {
    EXPECT_EQ(parser->_classifyToken("Hero"), TokenKind::Identifier);
    // A struct is lowered to integers by the vJass stage (its name is its
    // class table's global); a type the game added later, used in a
    // declaration, is a type all the same.
    parser->ParseContent(
        "type handlelike extends handle\nstruct Hero\nendstruct\nglobals\nmousebuttontype Hero_button\nendglobals\n",
        "test.j", nullptr);
    EXPECT_EQ(parser->_classifyToken("Hero"), TokenKind::Identifier);
    EXPECT_EQ(parser->_classifyToken("handlelike"), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyToken("mousebuttontype"), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyToken("mousebuttontype", true), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyToken("hero"), TokenKind::Identifier);
    EXPECT_EQ(parser->_classifyToken("Heroes"), TokenKind::Identifier);
    EXPECT_EQ(parser->_typeNames, (std::vector<std::string>{"mousebuttontype", "handlelike"}));

    // The next file starts without them.
    parser->ParseContent("", "next.j", nullptr);
    EXPECT_EQ(parser->_classifyToken("mousebuttontype"), TokenKind::Identifier);
    EXPECT_TRUE(parser->_typeNames.empty());
}

TEST_F(ParserClassifier, DeclaredTypeNamesComeBeforeKeywords) {
    // "type" takes any word as the new type's name, even a keyword.
    parser->ParseContent("type if extends handle\n", "test.j", nullptr);
    EXPECT_EQ(parser->_classifyToken("if"), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyToken("if", true), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyToken("elseif"), TokenKind::ElseIf);
    EXPECT_EQ(parser->_classifyToken("elseif", true), TokenKind::ElseIf);
    // Even digits can be declared a type's name.
    parser->ParseContent("type 7 extends handle\n", "test.j", nullptr);
    EXPECT_EQ(parser->_classifyToken("7"), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyNumber("7"), TokenKind::TypeName);
    EXPECT_EQ(parser->_classifyNumber("8"), TokenKind::Literal);
}

// The handler finds a name's kind by its own short path; a declared type
// name beats the word of every kind of shape there too: a word of a shape of
// its own ("if"), one told apart by its last byte ("then"), one the table
// tells ("true"), and a plain name. Read otherwise, "local if a" would open
// an if.
TEST_F(ParserClassifier, TheHandlerReadsADeclaredTypeNameAsAType) {
    const std::vector<std::string> names = {"if", "then", "true", "foo"};
    for (const std::string& name : names) {
        const std::string lua = Translate("type " + name + " extends handle\nfunction f takes nothing returns nothing\n" +
                                          "    local " + name + " a\n    local integer b\nendfunction\n");
        EXPECT_NE(lua.find("local a\n"), std::string::npos) << name << ":\n" << lua;
        EXPECT_NE(lua.find("local b\n"), std::string::npos) << name << ":\n" << lua;
    }
}

}  // namespace
}  // namespace parser_test

namespace parser_test {
namespace {

// The word of a first byte and length answers as the hash table does, for
// every fixed word and for texts of the same shapes that are none: with
// another last byte, or (which the last byte cannot tell) the same first
// and last bytes around another middle one ("cxll" beside "call" and
// "code").
TEST(FixedWords, TheWordOfAShapeAgreesWithTheTable) {
    using namespace cJass::fixedwords;
    std::vector<std::string> texts;
    for (std::string_view word : kTypeWords) texts.emplace_back(word);
    for (const Word& word : kWords) texts.emplace_back(word.text);
    const std::size_t words = texts.size();
    for (std::size_t i = 0; i < words; ++i) {
        std::string changed = texts[i];
        changed.back() = changed.back() == 'q' ? 'z' : 'q';  // same first byte and length
        texts.push_back(changed);
        if (texts[i].size() < 3) continue;
        std::string middle = texts[i];
        char& byte = middle[middle.size() / 2];
        byte = byte == 'x' ? 'y' : 'x';
        texts.push_back(middle);
    }
    texts.push_back(std::string(kLongestWord + 1, 'a'));
    for (const std::string& text : texts) {
        TokenKind byTable = TokenKind::None, byShape = TokenKind::None;
        const bool inTable = kWordTable.Find(text, byTable);
        EXPECT_EQ(kWordsByShape.Find(text, byShape), inTable) << text;
        EXPECT_EQ(static_cast<int>(byShape), static_cast<int>(byTable)) << text;
    }
    TokenKind kind = TokenKind::None;
    EXPECT_TRUE(kWordsByShape.Find("call", kind));
    EXPECT_EQ(kind, TokenKind::Skipped);
    EXPECT_FALSE(kWordsByShape.Find("calls", kind));
    EXPECT_TRUE(kWordsByShape.Find("code", kind));  // the same first byte and length as "call"
    EXPECT_EQ(kind, TokenKind::TypeName);
    EXPECT_TRUE(kWordsByShape.Find("true", kind));  // and "type": the same last byte too
    EXPECT_EQ(kind, TokenKind::Literal);
}

}  // namespace
}  // namespace parser_test
