#pragma once

#include "foundation/Core/CCharString.h"
#include "Tessel/SkinEngine/TLocalFormulaBuilder.h"

// Builds the function of two variables of a formula without named inputs:
// "pi" and the two variables are the only names it knows.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Tessel::Math::IBinaryFunction>
{
public:
  // A null name is empty, which no identifier matches.
  explicit CBinaryFunctionFormulaBuilder(const char* x = "x", const char* y = "y") : m_x(x), m_y(y) {}

  void SetVariableNames(const char* x, const char* y)
  {
    m_x = x;
    m_y = y;
  }
  const Tessel::Core::CCharString& GetXName() const { return m_x; }
  const Tessel::Core::CCharString& GetYName() const { return m_y; }

  // "pi" (even when a variable has that name), then x, then y: with both
  // variables named alike, the name is x. Any other name fails.
  Tessel::Math::IBinaryFunction* BuildParameter(CNode* node) override;

private:
  Tessel::Core::CCharString m_x;
  Tessel::Core::CCharString m_y;
};
