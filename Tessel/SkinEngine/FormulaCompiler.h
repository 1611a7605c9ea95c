#pragma once

#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "math/TIParametrizedFunction.h"
#include "Tessel/SkinEngine/FormulaRefusal.h"

// The formula compiler: formula text (zero-terminated, UTF-8, read in place
// during the call) compiled into a new function object that the caller owns
// and deletes. An invalid formula - a syntax error, an unsupported operator
// or literal, an unknown name, a call of an unsupported number of arguments,
// a formula longer or nested deeper than CFormulaSyntaxTree allows - gives
// null and nothing else: callers report it in their own words, told why
// through refusal when they ask (kNone when the formula compiled).
// Nothing of a failed formula survives the call.
//
// Stateless: compilations may run on several threads at once. The objects
// returned belong to their caller's thread.
//
// Variable names are copied; a null name matches no identifier. "pi" is
// always the constant, even where a variable has that name.

// A constant; "pi" is the only name known.
Tessel::Math::IConstant* BuildConstantFromFormula(const char* formula,
                                                  Tessel::SkinEngine::EFormulaRefusal* refusal = nullptr);

// A function of the one variable; no other name is known.
Tessel::Math::IFunction* BuildFunctionOfVariableFromFormula(const char* formula, const char* variable,
                                                            Tessel::SkinEngine::EFormulaRefusal* refusal = nullptr);

// The parametrized forms: every unknown name becomes a named parameter that
// the caller sets or binds afterwards (TIParametrizedFunction).
Tessel::Math::TIParametrizedFunction<Tessel::Math::IConstant>* BuildParametrizedConstantFromFormula(
  const char* formula, Tessel::SkinEngine::EFormulaRefusal* refusal = nullptr);
Tessel::Math::TIParametrizedFunction<Tessel::Math::IFunction>* BuildFunctionFromFormula(
  const char* formula, const char* variable, Tessel::SkinEngine::EFormulaRefusal* refusal = nullptr);
Tessel::Math::TIParametrizedFunction<Tessel::Math::IBinaryFunction>* BuildBinaryFunctionFromFormula(
  const char* formula, const char* x, const char* y, Tessel::SkinEngine::EFormulaRefusal* refusal = nullptr);
