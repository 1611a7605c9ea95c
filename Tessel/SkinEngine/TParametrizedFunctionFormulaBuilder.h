#pragma once

#include <type_traits>

#include "Tessel/SkinEngine/CBinaryFunctionFormulaBuilder.h"
#include "Tessel/SkinEngine/CConstantFormulaBuilder.h"
#include "Tessel/SkinEngine/CFunctionFormulaBuilder.h"
#include "math/TParametrizedFunction.h"

// The builder of formulas without named inputs of kind T.
template <class T>
using TPlainFormulaBuilder =
  std::conditional_t<std::is_same_v<T, Tessel::Math::IConstant>, CConstantFormulaBuilder,
                     std::conditional_t<std::is_same_v<T, Tessel::Math::IFunction>, CFunctionFormulaBuilder,
                                        CBinaryFunctionFormulaBuilder>>;

// Builds a formula of kind T whose unknown names become the named parameters
// of a parametrized function, registered there in the order the tree is
// built (depth first, left before right, a call's name before its
// arguments):
// - a value that is neither "pi" nor a variable: a constant parameter, a new
//   constant 0 per occurrence;
// - a call of one argument whose name is no library function: a function
//   parameter, a new proxy (the identity until bound) applied to the
//   argument;
// - a call of two arguments other than "min" and "max": a binary-function
//   parameter, a new proxy (the average until bound) combining the two.
// Library names win only with their own number of arguments: "min(4)" is a
// function parameter, "sin(1, 2)" a binary-function parameter.
template <class T>
class TParametrizedFunctionFormulaBuilder : private TPlainFormulaBuilder<T>
{
protected:
  using CPlain = TPlainFormulaBuilder<T>;

public:
  using typename CPlain::CNode;

  // Registers into function, not owned; without one every unknown name fails.
  explicit TParametrizedFunctionFormulaBuilder(Tessel::Math::TParametrizedFunction<T>* function)
    : m_function(function)
  {
  }

  using CPlain::Build;

  T* BuildParameter(CNode* node) override;
  T* BuildFunctionCall(CNode* node) override;
  T* BuildBinaryFunctionCall(CNode* node) override;

protected:
  CPlain& GetPlainBuilder() { return *this; }

private:
  Tessel::Math::TParametrizedFunction<T>* m_function;
};

extern template class TParametrizedFunctionFormulaBuilder<Tessel::Math::IConstant>;
extern template class TParametrizedFunctionFormulaBuilder<Tessel::Math::IFunction>;
extern template class TParametrizedFunctionFormulaBuilder<Tessel::Math::IBinaryFunction>;
