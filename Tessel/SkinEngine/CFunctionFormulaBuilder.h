#pragma once

#include "foundation/Core/CCharString.h"
#include "Tessel/SkinEngine/TLocalFormulaBuilder.h"

// Builds the function of one variable of a formula without named inputs:
// "pi" and the variable are the only names it knows.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Tessel::Math::IFunction>
{
public:
  // A null name is empty, which no identifier matches.
  explicit CFunctionFormulaBuilder(const char* variable = "x") : m_variable(variable) {}

  void SetVariableName(const char* variable) { m_variable = variable; }
  const Tessel::Core::CCharString& GetVariableName() const { return m_variable; }

  // "pi" (even when the variable has that name), then the variable; any
  // other name fails.
  Tessel::Math::IFunction* BuildParameter(CNode* node) override;

private:
  Tessel::Core::CCharString m_variable;
};
