/*
 * Words a refusal for the user. The figures come from the constants of CFormulaSyntaxTree, so the
 * sentences follow when a bound changes.
 */
#include "Tessel/SkinEngine/FormulaRefusal.h"

#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"

namespace Tessel::SkinEngine {

Core::CCharString DescribeFormulaRefusal(EFormulaRefusal refusal)
{
  Core::CCharString text;
  switch (refusal)
  {
  case EFormulaRefusal::kTooLong:
    text.Format("A formula has at most %zu characters.", CFormulaSyntaxTree::kMaxLength);
    break;
  case EFormulaRefusal::kNestedTooDeep:
    text.Format("A formula nests parentheses and calls at most %d levels deep.", CFormulaSyntaxTree::kMaxNesting);
    break;
  case EFormulaRefusal::kTooDeep:
    text.Format("A formula is at most %d levels deep, each operator of a chain such as 1+1+1 one level.",
                CFormulaSyntaxTree::kMaxDepth);
    break;
  // No bound was passed, so the text stays empty, which WithFormulaRefusal takes as nothing to
  // add.
  case EFormulaRefusal::kNone:
  case EFormulaRefusal::kInvalid:
    break;
  }
  return text;
}

Core::CCharString WithFormulaRefusal(const char* message, EFormulaRefusal refusal)
{
  Core::CCharString text(message);
  const Core::CCharString reason = DescribeFormulaRefusal(refusal);
  // Without this test a message with no reason to add would end in a stray blank.
  if (reason.GetLength() > 0)
  {
    text.Append(" ");
    text.AppendString(reason);
  }
  return text;
}

} // namespace Tessel::SkinEngine
