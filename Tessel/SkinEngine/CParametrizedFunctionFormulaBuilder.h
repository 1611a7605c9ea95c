#pragma once

#include "Tessel/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

// Builds a function of one variable with named parameters: "pi" and the
// variable are known names, every other one is a parameter.
class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Tessel::Math::IFunction>
{
public:
  // A null variable name is empty, which no identifier matches.
  CParametrizedFunctionFormulaBuilder(Tessel::Math::TParametrizedFunction<Tessel::Math::IFunction>* function,
                                      const char* variable)
    : TParametrizedFunctionFormulaBuilder(function)
  {
    GetPlainBuilder().SetVariableName(variable);
  }
};
