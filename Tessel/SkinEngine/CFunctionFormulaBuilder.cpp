/*
 * Turns a formula's name node into a function for the caller: a constant for "pi", a clone of the
 * identity for the variable, otherwise null.
 */
#include "Tessel/SkinEngine/CFunctionFormulaBuilder.h"

#include "math/FunctionsLibrary.h"
#include "math/TFunction.h"

using Tessel::Core::CCharString;
using namespace Tessel::Math;

IFunction* CFunctionFormulaBuilder::BuildParameter(CNode* node)
{
  CCharString name;
  if (!GetParameterName(node, name))
    return nullptr;
  if (name == "pi")
    return NewConstant(kPi).release();
  if (name == m_variable)
    return TFunction<&FunctionsLibrary::Identity>::GetInstance().Clone();
  return nullptr;
}
