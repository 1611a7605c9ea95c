/*
 * Turns the name pi into a constant that the caller must own; anything else yields null.
 */
#include "Tessel/SkinEngine/CConstantFormulaBuilder.h"

using Tessel::Core::CCharString;
using Tessel::Math::IConstant;

IConstant* CConstantFormulaBuilder::BuildParameter(CNode* node)
{
  CCharString name;
  if (!GetParameterName(node, name))
    return nullptr;
  if (name == "pi")
    return NewConstant(kPi).release();
  return nullptr;
}
