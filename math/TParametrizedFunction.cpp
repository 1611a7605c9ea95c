/*
 * Keeps a compiled formula's tree together with per-name lists of raw pointers to the parameter
 * objects inside it. The Add methods fill the lists while the tree is built, SetFunction then
 * takes over the root, and the parameter setters reach the listed objects directly, without
 * rebuilding the tree. The lists are valid only as long as the tree they point into.
 */
#include "math/TParametrizedFunction.h"

#include "foundation/Containers/TStdConstValueIterator.h"
#include "foundation/Containers/TStdPairFirstValueAccess.h"

namespace Tessel::Math {

template <class T>
void TParametrizedFunction<T>::SetFunction(T* function)
{
  // Without this return, reset would delete the very object it is asked to keep.
  if (function == m_function.get())
    return;
  // The occurrences listed belong to the tree going away: a later setter
  // must not reach them.
  if (m_function != nullptr)
  {
    // Reached only when a tree is replaced: on the first call the names registered during building
    // must survive.
    m_constants.clear();
    m_functions.clear();
    m_binaryFunctions.clear();
  }
  m_function.reset(function);
}

template <class T>
bool TParametrizedFunction<T>::SetConstantParameter(const char* name, float value)
{
  if (name == nullptr)
    return false;
  const auto found = m_constants.find(Core::CCharString(name));
  if (found == m_constants.end())
    return false;
  for (CConstantParameter* occurrence : found->second)
    occurrence->SetValue(value);
  // Add creates a name together with its first occurrence, so a name that is found normally gives
  // true.
  return !found->second.empty();
}

template <class T>
bool TParametrizedFunction<T>::SetFunctionParameter(const char* name, const IFunction& function)
{
  // The maps are separate, so one name can be bound independently as "wave(t)" here and as
  // "wave(x, 2)" in the binary map.
  return Bind(m_functions, name, function);
}

template <class T>
bool TParametrizedFunction<T>::SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function)
{
  return Bind(m_binaryFunctions, name, function);
}

template <class T>
Containers::TIConstValueIterator<const char*>* TParametrizedFunction<T>::GetConstantParameterNames() const
{
  return NewNameIterator(m_constants);
}

template <class T>
Containers::TIConstValueIterator<const char*>* TParametrizedFunction<T>::GetFunctionParameterNames() const
{
  return NewNameIterator(m_functions);
}

template <class T>
Containers::TIConstValueIterator<const char*>* TParametrizedFunction<T>::GetBinaryFunctionParameterNames() const
{
  return NewNameIterator(m_binaryFunctions);
}

template <class T>
bool TParametrizedFunction<T>::AddConstantParameter(const char* name, CConstantParameter* occurrence)
{
  return Add(m_constants, name, occurrence);
}

template <class T>
bool TParametrizedFunction<T>::AddFunctionParameter(const char* name, CFunctionProxy* occurrence)
{
  return Add(m_functions, name, occurrence);
}

template <class T>
bool TParametrizedFunction<T>::AddBinaryFunctionParameter(const char* name, CBinaryFunctionProxy* occurrence)
{
  return Add(m_binaryFunctions, name, occurrence);
}

template <class T>
template <class C>
bool TParametrizedFunction<T>::Add(TOccurrences<C>& occurrences, const char* name, C* occurrence)
{
  if (occurrence == nullptr || name == nullptr || *name == 0)
    return false;
  // The first use of a name creates its list; later uses append, so the first element stays the
  // same.
  occurrences[Core::CCharString(name)].push_back(occurrence);
  return true;
}

template <class T>
template <class C, class I>
bool TParametrizedFunction<T>::Bind(const TOccurrences<C>& occurrences, const char* name, const I& function)
{
  if (name == nullptr)
    return false;
  const auto found = occurrences.find(Core::CCharString(name));
  if (found == occurrences.end() || found->second.empty())
    return false;
  // One copy for all the occurrences, taken before any of them lets go of
  // its target: function may be reached through them.
  const I* copy = function.Clone();
  // Exactly one occurrence may delete the shared copy: three occurrences receive the flags 1, 0,
  // 0. On rebinding, later occurrences still hold the previous copy until the loop reaches them,
  // so nothing may evaluate the tree meanwhile.
  int owned = 1;
  for (C* occurrence : found->second)
  {
    occurrence->SetFunction(copy, owned);
    owned = 0;
  }
  return true;
}

template <class T>
template <class C>
Containers::TIConstValueIterator<const char*>* TParametrizedFunction<T>::NewNameIterator(
  const TOccurrences<C>& occurrences)
{
  using CMap = TOccurrences<C>;
  // The names are the map's keys, hence one result per name however many occurrences it has.
  return new Containers::TStdConstValueIterator<CMap, Containers::TStdPairFirstValueAccess<typename CMap::value_type>,
                                                const char*>(occurrences);
}

// The member templates are defined only in this source file, and the header declares these three
// instantiations extern, so each needs its definition here to link.
template class TParametrizedFunction<IConstant>;
template class TParametrizedFunction<IFunction>;
template class TParametrizedFunction<IBinaryFunction>;

} // namespace Tessel::Math
