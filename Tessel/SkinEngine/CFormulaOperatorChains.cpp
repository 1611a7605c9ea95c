#include "Tessel/SkinEngine/CFormulaOperatorChains.h"

// Last: it defines a macro per token type.
#include "Tessel/SkinEngine/FormulaParser.h"

namespace Tessel::SkinEngine {

CFormulaOperatorChains::CFormulaOperatorChains(int maxDepth) : m_groups(1, CChains{}), m_maxDepth(maxDepth) {}

int CFormulaOperatorChains::LevelOf(int tokenType)
{
  switch (tokenType)
  {
  case OR:
    return 0;
  case AND:
    return 1;
  case EQUALS:
  case NOTEQUALS:
    return 2;
  case LTH:
  case LTEQ:
  case GT:
  case GTEQ:
    return 3;
  case PLUS:
  case MINUS:
    return 4;
  case MULT:
  case DIV:
  case MOD:
    return 5;
  case POW:
    return 6;
  default:
    return -1;
  }
}

bool CFormulaOperatorChains::Take(int tokenType)
{
  const EStop stop = Stop(tokenType);
  if (stop != EStop::kNone)
    m_stop = stop;
  return stop == EStop::kNone;
}

CFormulaOperatorChains::EStop CFormulaOperatorChains::Stop(int tokenType)
{
  // The grammar takes one unary operator before an operand: a second in a
  // row fails the formula, so nothing after it need be read.
  if (tokenType == NOT || (tokenType == MINUS && m_operandExpected))
  {
    const bool second = m_afterUnary;
    m_afterUnary = true;
    return second ? EStop::kSyntax : EStop::kNone;
  }
  m_afterUnary = false;
  const int level = LevelOf(tokenType);
  if (tokenType == LPAREN)
  {
    m_groups.emplace_back(CChains{});
    m_operandExpected = true;
    return static_cast<int>(m_groups.size()) <= FORMULA_MAX_NESTING ? EStop::kNone : EStop::kNesting;
  }
  if (tokenType == RPAREN)
  {
    if (m_groups.size() > 1)
      m_groups.pop_back();
    m_operandExpected = false;
    return EStop::kNone;
  }
  if (tokenType == COMMA)
  {
    m_groups.back() = CChains{};
    m_operandExpected = true;
    return EStop::kNone;
  }
  if (level < 0)
  {
    m_operandExpected = false;
    return EStop::kNone;
  }
  // An operator of a lower level ends the chains of the higher ones: they
  // are its operand.
  CChains& chains = m_groups.back();
  for (int higher = level + 1; higher < kLevels; ++higher)
    chains[static_cast<std::size_t>(higher)] = 0;
  const int length = ++chains[static_cast<std::size_t>(level)];
  m_operandExpected = true;
  return length + 1 <= m_maxDepth ? EStop::kNone : EStop::kDepth;
}

} // namespace Tessel::SkinEngine
