#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"

#include <gtest/gtest.h>

#include <string>

// Last: it defines a macro per token type.
#include "Tessel/SkinEngine/FormulaParser.h"
#include "tests/support/RepeatedText.h"

namespace {

using Tessel::SkinEngine::CFormulaSyntaxTree;

// Token types by the names the tree walkers use.
std::string TypeName(ANTLR3_UINT32 type)
{
#define TOKEN_NAME(t) \
  case t: return #t;
  switch (type)
  {
    TOKEN_NAME(PARAM)
    TOKEN_NAME(NEGATE)
    TOKEN_NAME(STRING)
    TOKEN_NAME(OR)
    TOKEN_NAME(AND)
    TOKEN_NAME(EQUALS)
    TOKEN_NAME(NOTEQUALS)
    TOKEN_NAME(LTH)
    TOKEN_NAME(LTEQ)
    TOKEN_NAME(GT)
    TOKEN_NAME(GTEQ)
    TOKEN_NAME(PLUS)
    TOKEN_NAME(MINUS)
    TOKEN_NAME(MULT)
    TOKEN_NAME(DIV)
    TOKEN_NAME(MOD)
    TOKEN_NAME(POW)
    TOKEN_NAME(NOT)
    TOKEN_NAME(INTEGER)
    TOKEN_NAME(FLOAT)
    TOKEN_NAME(DATETIME)
    TOKEN_NAME(BOOLEAN)
    TOKEN_NAME(IDENT)
  }
#undef TOKEN_NAME
  return "?" + std::to_string(type);
}

// A tree root first in parentheses; a node is its type name followed by its
// text when that differs: (PLUS:+ INTEGER:1 (NEGATE INTEGER:2)).
std::string Show(pANTLR3_BASE_TREE node)
{
  const std::string name = TypeName(node->getType(node));
  pANTLR3_STRING text = node->getText(node);
  const std::string chars = text != nullptr ? reinterpret_cast<const char*>(text->chars) : "";
  std::string shown = chars == name ? name : name + ":" + chars;
  const ANTLR3_UINT32 count = node->getChildCount(node);
  if (count == 0)
    return shown;
  for (ANTLR3_UINT32 i = 0; i < count; ++i)
    shown += " " + Show(static_cast<pANTLR3_BASE_TREE>(node->getChild(node, i)));
  return "(" + shown + ")";
}

std::string Parse(const char* formula)
{
  CFormulaSyntaxTree tree(formula);
  return tree.GetRoot() != nullptr ? Show(tree.GetRoot()) : "null";
}

using Tessel::Testing::Repeat;

struct STreeCase
{
  const char* formula;
  const char* tree;
};

TEST(CFormulaSyntaxTree, PrecedenceAndAssociativity)
{
  const STreeCase cases[] = {
    {"1 + 2 * 3", "(PLUS:+ INTEGER:1 (MULT:* INTEGER:2 INTEGER:3))"},
    {"(1 + 2) * 3", "(MULT:* (PLUS:+ INTEGER:1 INTEGER:2) INTEGER:3)"},
    // Every level once, lowest first, then highest first.
    {"a || b && c == d < e + f * g ^ h",
     "(OR:|| (PARAM IDENT:a) (AND:&& (PARAM IDENT:b) (EQUALS:== (PARAM IDENT:c) (LTH:< (PARAM IDENT:d) "
     "(PLUS:+ (PARAM IDENT:e) (MULT:* (PARAM IDENT:f) (POW:^ (PARAM IDENT:g) (PARAM IDENT:h))))))))"},
    {"a ^ b * c + d >= e != f and g or h",
     "(OR:or (AND:and (NOTEQUALS:!= (GTEQ:>= (PLUS:+ (MULT:* (POW:^ (PARAM IDENT:a) (PARAM IDENT:b)) "
     "(PARAM IDENT:c)) (PARAM IDENT:d)) (PARAM IDENT:e)) (PARAM IDENT:f)) (PARAM IDENT:g)) (PARAM IDENT:h))"},
    // Left-associative at every level, the power included.
    {"2^3^2", "(POW:^ (POW:^ INTEGER:2 INTEGER:3) INTEGER:2)"},
    {"8 - 4 - 2", "(MINUS:- (MINUS:- INTEGER:8 INTEGER:4) INTEGER:2)"},
    {"8 / 4 * 2 % 3", "(MOD:% (MULT:* (DIV:/ INTEGER:8 INTEGER:4) INTEGER:2) INTEGER:3)"},
    {"a < b <= c > d >= e",
     "(GTEQ:>= (GT:> (LTEQ:<= (LTH:< (PARAM IDENT:a) (PARAM IDENT:b)) (PARAM IDENT:c)) (PARAM IDENT:d)) "
     "(PARAM IDENT:e))"},
    {"a = b <> c", "(NOTEQUALS:<> (EQUALS:= (PARAM IDENT:a) (PARAM IDENT:b)) (PARAM IDENT:c))"},
    {"a or b and c", "(OR:or (PARAM IDENT:a) (AND:and (PARAM IDENT:b) (PARAM IDENT:c)))"},
    {"a and b || c", "(OR:|| (AND:and (PARAM IDENT:a) (PARAM IDENT:b)) (PARAM IDENT:c))"},
    {"x == 1", "(EQUALS:== (PARAM IDENT:x) INTEGER:1)"},
    // Parentheses leave no node.
    {"((x))", "(PARAM IDENT:x)"},
  };
  for (const STreeCase& c : cases)
    EXPECT_EQ(Parse(c.formula), c.tree) << c.formula;
}

TEST(CFormulaSyntaxTree, UnaryOperatorsApplyToAPrimaryExpression)
{
  const STreeCase cases[] = {
    {"-x^2", "(POW:^ (NEGATE (PARAM IDENT:x)) INTEGER:2)"},
    {"2^-1", "(POW:^ INTEGER:2 (NEGATE INTEGER:1))"},
    {"-(-x)", "(NEGATE (NEGATE (PARAM IDENT:x)))"},
    {"1 - -2", "(MINUS:- INTEGER:1 (NEGATE INTEGER:2))"},
    {"-f(1)", "(NEGATE (IDENT:f INTEGER:1))"},
    {"!a && b", "(AND:&& (NOT:! (PARAM IDENT:a)) (PARAM IDENT:b))"},
    {"not (a or b)", "(NOT:not (OR:or (PARAM IDENT:a) (PARAM IDENT:b)))"},
    {"!0 = 1", "(EQUALS:= (NOT:! INTEGER:0) INTEGER:1)"},
    // No unary plus, and no unary operator on a unary expression.
    {"--x", "null"},
    {"+1", "null"},
    {"!-x", "null"},
    {"-!x", "null"},
    {"not not a", "null"},
    {"2^--1", "null"},
  };
  for (const STreeCase& c : cases)
    EXPECT_EQ(Parse(c.formula), c.tree) << c.formula;
}

TEST(CFormulaSyntaxTree, CallsAndNamedValues)
{
  const STreeCase cases[] = {
    {"max(a, 1)", "(IDENT:max (PARAM IDENT:a) INTEGER:1)"},
    {"rand()", "IDENT:rand"},
    {"sin(x)", "(IDENT:sin (PARAM IDENT:x))"},
    {"f(1, 2 + 3, g(), h(x, -y))",
     "(IDENT:f INTEGER:1 (PLUS:+ INTEGER:2 INTEGER:3) IDENT:g (IDENT:h (PARAM IDENT:x) (NEGATE (PARAM IDENT:y))))"},
    {"f((1), (2))", "(IDENT:f INTEGER:1 INTEGER:2)"},
    {"f ( 1 )", "(IDENT:f INTEGER:1)"},
    {"a.b", "(PARAM IDENT:a.b)"},
    {"$x", "(PARAM IDENT:$x)"},
    {"_a1.$2", "(PARAM IDENT:_a1.$2)"},
    {"dsp.input0 * 2", "(MULT:* (PARAM IDENT:dsp.input0) INTEGER:2)"},
    // Keywords are whole words in lower case; anything longer is a name.
    {"orange", "(PARAM IDENT:orange)"},
    {"order + notes", "(PLUS:+ (PARAM IDENT:order) (PARAM IDENT:notes))"},
    {"true2 - falsehood", "(MINUS:- (PARAM IDENT:true2) (PARAM IDENT:falsehood))"},
    {"and.x", "(PARAM IDENT:and.x)"},
    {"a or b", "(OR:or (PARAM IDENT:a) (PARAM IDENT:b))"},
    {"TRUE", "(PARAM IDENT:TRUE)"},
    {"Or(1)", "(IDENT:Or INTEGER:1)"},
    {"true", "BOOLEAN:true"},
    {"false", "BOOLEAN:false"},
    // A name must be followed by "(", an operator, ")", "," or the end.
    {"a orange", "null"},
    {"x y", "null"},
    {"f(,1)", "null"},
    {"f(1,)", "null"},
    {"f(1 2)", "null"},
    {"f(1", "null"},
    {"a !b", "null"},
    {"f 1", "null"},
  };
  for (const STreeCase& c : cases)
    EXPECT_EQ(Parse(c.formula), c.tree) << c.formula;
}

TEST(CFormulaSyntaxTree, LiteralsKeepTheirText)
{
  const STreeCase cases[] = {
    {"007", "INTEGER:007"},
    {"1.25", "FLOAT:1.25"},
    {".5", "FLOAT:.5"},
    {"0.0", "FLOAT:0.0"},
    {"'it\\'s'", "STRING:'it\\'s'"},
    {"'a\\\\b\\n\\r\\t\\u00e9'", "STRING:'a\\\\b\\n\\r\\t\\u00e9'"},
    {"''", "STRING:''"},
    {"'caf\xC3\xA9 (1)'", "STRING:'caf\xC3\xA9 (1)'"},
    {"#2010-01-01#", "DATETIME:#2010-01-01#"},
    {"#a\nb#", "DATETIME:#a\nb#"},
    {"'a' + #b#", "(PLUS:+ STRING:'a' DATETIME:#b#)"},
    // No exponent: "1e3" is 1 followed by the name e3.
    {"1e3", "null"},
    // Two numbers in a row.
    {"1.2.3", "null"},
    {"1 2", "null"},
  };
  for (const STreeCase& c : cases)
    EXPECT_EQ(Parse(c.formula), c.tree) << c.formula;
}

TEST(CFormulaSyntaxTree, CharactersThatBeginNoTokenAreSkipped)
{
  const STreeCase cases[] = {
    {"1 + ?2", "(PLUS:+ INTEGER:1 INTEGER:2)"},
    {"\"1\"", "INTEGER:1"},
    {"1 @+ 2;", "(PLUS:+ INTEGER:1 INTEGER:2)"},
    {"1 +\v2", "(PLUS:+ INTEGER:1 INTEGER:2)"},
    {"1 + \xC3\xA9" "2", "(PLUS:+ INTEGER:1 INTEGER:2)"},
    {"\t1\n*\r2\f", "(MULT:* INTEGER:1 INTEGER:2)"},
    {"1 2 ?", "null"},
  };
  for (const STreeCase& c : cases)
    EXPECT_EQ(Parse(c.formula), c.tree) << c.formula;
}

// The lexer's recovery from a token it began drops the next character as
// well: "a & b" would read as "a".
TEST(CFormulaSyntaxTree, UnfinishedTokensFailTheFormula)
{
  const char* const formulas[] = {
    "a & b", "a &b", "a | b", "1 &", "5.", "5. + 1", "x + 'abc", "x + #abc", "'\\q' + 1", "'\\u12x'",
    "f('a\\')", "1 + 2 'open",
  };
  for (const char* formula : formulas)
    EXPECT_EQ(Parse(formula), "null") << formula;
}

TEST(CFormulaSyntaxTree, InvalidFormulasYieldNoTree)
{
  // The runtime's recovery would repair most of these (a missing ")" is
  // inserted, a stray one deleted) into a tree that looks valid.
  const char* const formulas[] = {
    "", "   ", "(1", "1)", "1 +", "(", ")", "()", "1 + 2)", "((1)", "max(1, 2", "* 2", "1 * * 2",
    "1 < = 2", "a b(1)", "f(1))", "1 2 3", ",", "1, 2", "or", "-", "!",
  };
  for (const char* formula : formulas)
    EXPECT_EQ(Parse(formula), "null") << '"' << formula << '"';
  EXPECT_EQ(Parse(nullptr), "null");
}

// A formula from a skin must not be able to exhaust the stack, however
// deeply it nests: parentheses, calls, unary minus or a long operator chain.
TEST(CFormulaSyntaxTree, DeepNestingFailsCleanly)
{
  // Far beyond both limits: a parser recursing once per level would need
  // tens of megabytes of stack (each level is a chain of rule calls).
  const int deep = 20000;
  const std::string formulas[] = {
    Repeat("(", deep) + "1" + Repeat(")", deep),
    Repeat("(", deep),
    Repeat("f(", deep) + "1" + Repeat(")", deep),
    Repeat("-(", deep) + "x" + Repeat(")", deep),
    Repeat("!(", deep) + "x" + Repeat(")", deep),
    // Refused at the second unary operator, the rest unread.
    Repeat("-", deep) + "x",
    Repeat("!", deep) + "x",
    Repeat("1+(", deep) + "1" + Repeat(")", deep),
    "1" + Repeat("+1", deep),
    "x" + Repeat("^x", deep),
    "1" + Repeat(" or 1", deep),
  };
  for (const std::string& formula : formulas)
    EXPECT_EQ(Parse(formula.c_str()), "null") << formula.substr(0, 12);
}

TEST(CFormulaSyntaxTree, NestingUpToTheLimitParses)
{
  // The whole formula is the first level.
  const int levels = FORMULA_MAX_NESTING - 1;
  EXPECT_EQ(Parse((Repeat("(", levels) + "x" + Repeat(")", levels)).c_str()), "(PARAM IDENT:x)");
  EXPECT_EQ(Parse((Repeat("(", levels + 1) + "x" + Repeat(")", levels + 1)).c_str()), "null");
  EXPECT_NE(Parse((Repeat("f(", levels) + "1" + Repeat(")", levels)).c_str()), "null");
  EXPECT_EQ(Parse((Repeat("f(", levels + 1) + "1" + Repeat(")", levels + 1)).c_str()), "null");
  EXPECT_NE(Parse((Repeat("f(1, ", levels) + "1" + Repeat(")", levels)).c_str()), "null");

  // A chain of n operands is n levels deep.
  std::string chain = "1" + Repeat("+1", CFormulaSyntaxTree::kMaxDepth - 1);
  EXPECT_NE(Parse(chain.c_str()), "null");
  chain += "+1";
  EXPECT_EQ(Parse(chain.c_str()), "null");
}

// Long chains are refused as the lexer reads them, before the tree is built:
// only a chain of one operator level within one group counts, so that valid
// formulas near the limit still parse.
TEST(CFormulaSyntaxTree, OnlyChainsOfOneLevelInOneGroupCountTowardsTheDepth)
{
  const std::string chain = "1" + Repeat("+1", 300);
  const std::string formulas[] = {
    // A unary minus links no chain: 510 additions over negated operands
    // are 512 levels deep.
    "1" + Repeat("+-1", 510),
    // A lower level ends the chains of the higher ones.
    Repeat("1*1*1+", 300) + "1",
    Repeat("1+1+1 == ", 300) + "1",
    // Parentheses and arguments hold chains of their own.
    "(" + chain + ")+(" + chain + ")",
    "f(" + chain + ", " + chain + ")",
  };
  for (const std::string& formula : formulas)
    EXPECT_NE(Parse(formula.c_str()), "null") << formula.substr(0, 12);
}

// Callers report an invalid formula in their own words, to their own log:
// the runtime writes nothing to the host's standard error, whatever the
// faults.
TEST(CFormulaSyntaxTree, InvalidFormulasWriteNothing)
{
  const int count = 20000;
  const std::string formulas[] = {
    Repeat("1 + * ", count),  // the runtime recovers and fails again at every "*"
    Repeat("?", count),
    Repeat("a & ", count),
    Repeat("(", count) + Repeat("1 + * ", count),
    "1" + Repeat("+1", count),
    "1 +",
  };
  for (const std::string& formula : formulas)
  {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse(formula.c_str()), "null");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << formula.substr(0, 12);
  }
}

} // namespace

// A formula is read up to its length bound, blanks included; one character
// more fails it before anything of it is read.
TEST(CFormulaSyntaxTree, AFormulaPastItsLengthFails)
{
  const std::size_t bound = CFormulaSyntaxTree::kMaxLength;
  const std::string padded = "1" + std::string(bound - 1, ' ');
  EXPECT_EQ(Parse(padded.c_str()), "INTEGER:1");
  EXPECT_EQ(Parse((padded + " ").c_str()), "null");
  const std::string literal = std::string(bound, '7');
  EXPECT_EQ(Parse(literal.c_str()), "INTEGER:" + literal);
  EXPECT_EQ(Parse((literal + "7").c_str()), "null");
}
