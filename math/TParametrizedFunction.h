#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "math/CBinaryFunctionProxy.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "math/CFunctionProxy.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "math/TIParametrizedFunction.h"

namespace Tessel::Math {

// The compiled formula with named inputs: the root of the compiled tree,
// which it owns, and for each parameter name the list of its occurrences in
// that tree (parts of the tree, not owned here), in the order in which the
// formula builder registered them. Every occurrence is its own object: "a +
// a" holds two constants in the list of "a".
template <class T>
class TParametrizedFunction : public virtual TIParametrizedFunction<T>
{
public:
  static_assert(std::is_same_v<T, IConstant> || std::is_same_v<T, IFunction> || std::is_same_v<T, IBinaryFunction>,
                "a formula is a constant, a function or a binary function");

  // The occurrence of a constant parameter: the constant object of T's kind.
  using CConstantParameter =
    std::conditional_t<std::is_same_v<T, IConstant>, CConstant,
                       std::conditional_t<std::is_same_v<T, IFunction>, CConstantFunction, CConstantBinaryFunction>>;

  // No names, no function.
  TParametrizedFunction() = default;
  TParametrizedFunction(const TParametrizedFunction&) = delete;
  TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

  // Deletes the function and with it every occurrence.
  ~TParametrizedFunction() override = default;

  T* GetFunction() const override { return m_function.get(); }
  // Deletes the current function and owns function instead; handing in the
  // current one changes nothing. Replacing a function also forgets every
  // name, since their occurrences were parts of it.
  virtual void SetFunction(T* function);

  bool SetConstantParameter(const char* name, float value) override;
  // The first occurrence owns the copy; the others share it.
  bool SetFunctionParameter(const char* name, const IFunction& function) override;
  bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) override;

  Containers::TIConstValueIterator<const char*>* GetConstantParameterNames() const override;
  Containers::TIConstValueIterator<const char*>* GetFunctionParameterNames() const override;
  Containers::TIConstValueIterator<const char*>* GetBinaryFunctionParameterNames() const override;

  // Registration by the formula builder, while it builds the tree that will
  // own the occurrence: appends occurrence to the list of name. False (the
  // occurrence is not listed) for a null occurrence or an empty name.
  bool AddConstantParameter(const char* name, CConstantParameter* occurrence);
  bool AddFunctionParameter(const char* name, CFunctionProxy* occurrence);
  bool AddBinaryFunctionParameter(const char* name, CBinaryFunctionProxy* occurrence);

private:
  template <class C>
  using TOccurrences = std::unordered_map<Core::CCharString, std::vector<C*>, CoreUtilities::CCharStringHash,
                                          CoreUtilities::CCharStringEquals>;

  template <class C>
  static bool Add(TOccurrences<C>& occurrences, const char* name, C* occurrence);
  template <class C, class I>
  static bool Bind(const TOccurrences<C>& occurrences, const char* name, const I& function);
  template <class C>
  static Containers::TIConstValueIterator<const char*>* NewNameIterator(const TOccurrences<C>& occurrences);

  TOccurrences<CConstantParameter> m_constants;
  TOccurrences<CFunctionProxy> m_functions;
  TOccurrences<CBinaryFunctionProxy> m_binaryFunctions;
  std::unique_ptr<T> m_function;
};

extern template class TParametrizedFunction<IConstant>;
extern template class TParametrizedFunction<IFunction>;
extern template class TParametrizedFunction<IBinaryFunction>;

} // namespace Tessel::Math
