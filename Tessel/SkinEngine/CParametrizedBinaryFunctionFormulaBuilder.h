#pragma once

#include "Tessel/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

// Builds a function of two variables with named parameters: "pi" and the
// two variables are known names, every other one is a parameter.
class CParametrizedBinaryFunctionFormulaBuilder
  : public TParametrizedFunctionFormulaBuilder<Tessel::Math::IBinaryFunction>
{
public:
  // A null variable name is empty, which no identifier matches.
  CParametrizedBinaryFunctionFormulaBuilder(
    Tessel::Math::TParametrizedFunction<Tessel::Math::IBinaryFunction>* function, const char* x, const char* y)
    : TParametrizedFunctionFormulaBuilder(function)
  {
    GetPlainBuilder().SetVariableNames(x, y);
  }
};
