#pragma once

#include <memory>

#include "foundation/Core/CCharString.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"

// A node of the formula's syntax tree (see CFormulaSyntaxTree), declared
// without the runtime's header, which defines macros.
struct ANTLR3_BASE_TREE_struct;

// Builds, node by node, the tree of function objects that computes a formula
// from its syntax tree: a constant (T = IConstant), a function of one
// variable (IFunction) or of two (IBinaryFunction). Operators, literals and
// the library's function names are handled here; what depends on names is in
// the virtual operations, which the parametrized builders override to turn
// unknown names into named parameters.
//
// Nothing is folded or simplified: each operator, call and literal becomes
// one object. Every combination and composition owns its parts, so the root
// owns the whole tree. Any failing node makes the whole build fail, and
// whatever was built for it is released: nothing of a failed formula
// survives. Instances exist for the three kinds only.
template <class T>
class TLocalFormulaBuilder
{
public:
  using CNode = ANTLR3_BASE_TREE_struct;

  TLocalFormulaBuilder(const TLocalFormulaBuilder&) = delete;
  TLocalFormulaBuilder& operator=(const TLocalFormulaBuilder&) = delete;

  // A new object computing the formula below node, owned by the caller, or
  // null when the formula uses anything this builder cannot build (the
  // operator "%", a string or date literal, an unknown name, a call of no or
  // of more than two arguments).
  T* Build(CNode* node);

  // A PARAM node: a named value.
  virtual T* BuildParameter(CNode* node) = 0;
  // The node's only operand, wrapped by function, which the call takes over
  // (it is deleted when the build fails).
  virtual T* ApplyFunction(CNode* node, Tessel::Math::IFunction* function);
  // A call of one argument: a library function of one variable by its
  // formula name ("exp", "sin", "round"...).
  virtual T* BuildFunctionCall(CNode* node);
  // A call of two arguments: "min" or "max".
  virtual T* BuildBinaryFunctionCall(CNode* node);

protected:
  // Single-precision pi, the value of the name "pi".
  static constexpr float kPi = 3.14159265358979323846f;

  TLocalFormulaBuilder() = default;
  // Builders are local objects, never deleted through this class.
  ~TLocalFormulaBuilder() = default;

  // The identifier of a PARAM node; false for a malformed node.
  static bool GetParameterName(CNode* node, Tessel::Core::CCharString& name);
  // The name of a call with argumentCount arguments; false for another count
  // or a node without text.
  static bool GetCallName(CNode* node, int argumentCount, Tessel::Core::CCharString& name);
  // Argument index of a call (or operand of an operator), built.
  std::unique_ptr<T> BuildChild(CNode* node, int index);

  // A new instance of the library function of one variable that formulas
  // call by name, or null when name is no such function.
  static std::unique_ptr<Tessel::Math::IFunction> NewNamedFunction(const Tessel::Core::CCharString& name);
  // The constant object of this kind.
  static std::unique_ptr<T> NewConstant(float value);
  // function applied to the value of argument, owning both.
  static std::unique_ptr<T> NewComposition(std::unique_ptr<Tessel::Math::IFunction> function,
                                           std::unique_ptr<T> argument);
  // combine(first, second), owning all three.
  static std::unique_ptr<T> NewCombination(std::unique_ptr<T> first, std::unique_ptr<T> second,
                                           std::unique_ptr<Tessel::Math::IBinaryFunction> combine);

private:
  // The node's two operands combined with combine; both operands are built
  // even when the first fails.
  std::unique_ptr<T> BuildCombination(CNode* node, std::unique_ptr<Tessel::Math::IBinaryFunction> combine);
  std::unique_ptr<T> BuildNumber(CNode* node);
  std::unique_ptr<T> BuildBoolean(CNode* node);
};

extern template class TLocalFormulaBuilder<Tessel::Math::IConstant>;
extern template class TLocalFormulaBuilder<Tessel::Math::IFunction>;
extern template class TLocalFormulaBuilder<Tessel::Math::IBinaryFunction>;
