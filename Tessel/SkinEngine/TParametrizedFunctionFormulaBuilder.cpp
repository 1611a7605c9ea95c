/*
 * Resolves the names in a formula tree while it is being built, turning those the plain builder
 * does not know into parameters of m_function. Each override settles the name first, then
 * registers a fresh node under it by raw pointer and returns the result to the caller, who takes
 * ownership. A null return means failure.
 */
#include "Tessel/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

#include <memory>
#include <utility>

#include "math/CBinaryFunctionProxy.h"
#include "math/CFunctionProxy.h"

using Tessel::Core::CCharString;
using namespace Tessel::Math;

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParameter(CNode* node)
{
  if (T* known = CPlain::BuildParameter(node))
    return known;
  CCharString name;
  if (m_function == nullptr || !CPlain::GetParameterName(node, name))
    return nullptr;
  auto occurrence = std::make_unique<typename TParametrizedFunction<T>::CConstantParameter>(0.0f);
  // Registered before release, so a refused name leaves the constant to the unique_ptr, which
  // deletes it. "a + a" comes here twice, with two constants under one name.
  if (!m_function->AddConstantParameter(name, occurrence.get()))
    return nullptr;
  return occurrence.release();
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildFunctionCall(CNode* node)
{
  CCharString name;
  if (!CPlain::GetCallName(node, 1, name))
    return nullptr;
  // Decided by the name alone: trying the library first and the parameter
  // after a failure would build a failing argument twice at every level of
  // a nested call.
  if (std::unique_ptr<IFunction> function = CPlain::NewNamedFunction(name))
    return CPlain::ApplyFunction(node, function.release());
  if (m_function == nullptr)
    return nullptr;
  auto proxy = std::make_unique<CFunctionProxy>(nullptr, 0);
  // Precedes the building of the argument: "f(g(a))" registers f, then g, then a.
  if (!m_function->AddFunctionParameter(name, proxy.get()))
    return nullptr;
  return CPlain::ApplyFunction(node, proxy.release());
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildBinaryFunctionCall(CNode* node)
{
  CCharString name;
  if (!CPlain::GetCallName(node, 2, name))
    return nullptr;
  if (name == "min" || name == "max")
    return CPlain::BuildBinaryFunctionCall(node);
  if (m_function == nullptr)
    return nullptr;
  auto proxy = std::make_unique<CBinaryFunctionProxy>(nullptr, 0);
  if (!m_function->AddBinaryFunctionParameter(name, proxy.get()))
    return nullptr;
  // Separate statements fix the order; as arguments of one call, the right side could register its
  // names first.
  std::unique_ptr<T> first = CPlain::BuildChild(node, 0);
  std::unique_ptr<T> second = CPlain::BuildChild(node, 1);
  if (first == nullptr || second == nullptr)
    return nullptr;
  return CPlain::NewCombination(std::move(first), std::move(second), std::move(proxy)).release();
}

// The member bodies are visible only here, so another T needs a line here and its extern twin in
// the header.
template class TParametrizedFunctionFormulaBuilder<IConstant>;
template class TParametrizedFunctionFormulaBuilder<IFunction>;
template class TParametrizedFunctionFormulaBuilder<IBinaryFunction>;
