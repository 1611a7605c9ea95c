/*
 * Resolves a name in a formula to a function of two variables: a constant for pi, or a clone of
 * the X or Y instance, which the caller then owns.
 */
#include "Tessel/SkinEngine/CBinaryFunctionFormulaBuilder.h"

#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"

using Tessel::Core::CCharString;
using namespace Tessel::Math;

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParameter(CNode* node)
{
  CCharString name;
  if (!GetParameterName(node, name))
    return nullptr;
  if (name == "pi")
    return NewConstant(kPi).release();
  if (name == m_x)
    return TBinaryFunction<&FunctionsLibrary::X>::GetInstance().Clone();
  if (name == m_y)
    return TBinaryFunction<&FunctionsLibrary::Y>::GetInstance().Clone();
  return nullptr;
}
