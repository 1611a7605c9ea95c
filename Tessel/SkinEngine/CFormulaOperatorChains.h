#pragma once

#include <array>
#include <vector>

namespace Tessel::SkinEngine {

// Follows the tokens of a formula as the lexer makes them, so that a formula
// whose syntax tree would be too deep is refused at the token that makes it
// so, before the tree, or the tokens after it, are built.
//
// Binary operators of one precedence level that follow one another within
// one parenthesis or argument, with no operator of a lower level between
// them, form a chain: each nests the chain before it one level deeper, so n
// of them make the tree at least n + 1 levels deep. Parentheses and argument
// lists nest at most FORMULA_MAX_NESTING levels, the whole formula being the
// first, as the grammar allows. Two unary operators in a row ("--x", "!-x")
// are refused at the second, which the grammar refuses too. A valid formula
// is measured truly; an invalid one may be refused on any count, since it
// fails all the same.
class CFormulaOperatorChains
{
public:
  // Why Take refused a token.
  enum class EStop
  {
    kNone,
    // A second unary operator in a row, which the grammar refuses.
    kSyntax,
    // One parenthesis or argument list more than FORMULA_MAX_NESTING.
    kNesting,
    // A chain that makes the tree deeper than maxDepth levels.
    kDepth,
  };

  // Deeper trees than maxDepth levels are refused.
  explicit CFormulaOperatorChains(int maxDepth);

  // The next token of the default channel, by its type; false once the
  // formula is known to be too deep or nested too deeply.
  bool Take(int tokenType);
  // Why the last refused token was refused; kNone while none was.
  EStop GetStop() const { return m_stop; }

private:
  // OR, AND, equality, relational, additive, multiplicative, power: the
  // grammar's levels from the lowest.
  static constexpr int kLevels = 7;
  using CChains = std::array<int, kLevels>;

  static int LevelOf(int tokenType);
  // Take's work: why the token is refused, kNone when it is not.
  EStop Stop(int tokenType);

  // The chains of every open parenthesis or argument list, the whole
  // formula first.
  std::vector<CChains> m_groups;
  int m_maxDepth;
  // At an operand's place, a minus is the unary one.
  bool m_operandExpected = true;
  // The token before was a unary operator.
  bool m_afterUnary = false;
  EStop m_stop = EStop::kNone;
};

} // namespace Tessel::SkinEngine
