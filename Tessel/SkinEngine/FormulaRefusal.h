#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::SkinEngine {

// Why the formula compiler gave no function for a formula, so that the
// message of whoever reports it can tell a bound passed from a formula the
// language does not take.
enum class EFormulaRefusal
{
  // The formula compiled.
  kNone,
  // A syntax error, an unknown name or operator, a call of an unsupported
  // number of arguments, memory that ran out.
  kInvalid,
  // Longer than CFormulaSyntaxTree::kMaxLength characters.
  kTooLong,
  // Parentheses and calls nested deeper than CFormulaSyntaxTree::kMaxNesting.
  kNestedTooDeep,
  // A tree deeper than CFormulaSyntaxTree::kMaxDepth levels: a chain of
  // operators ("1+1+1...") nests one level an operator.
  kTooDeep,
};

// The sentence that tells a bound passed, with its figure ("A formula has at
// most 4096 characters."); empty for kNone and kInvalid.
Core::CCharString DescribeFormulaRefusal(EFormulaRefusal refusal);
// The message, followed by a blank and that sentence when there is one.
Core::CCharString WithFormulaRefusal(const char* message, EFormulaRefusal refusal);

} // namespace Tessel::SkinEngine
