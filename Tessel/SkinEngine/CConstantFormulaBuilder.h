#pragma once

#include "Tessel/SkinEngine/TLocalFormulaBuilder.h"

// Builds the constant of a formula without named inputs: "pi" is the only
// name it knows.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Tessel::Math::IConstant>
{
public:
  CConstantFormulaBuilder() = default;

  // "pi"; any other name fails.
  Tessel::Math::IConstant* BuildParameter(CNode* node) override;
};
