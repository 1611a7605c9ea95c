/*
 * Turns a formula's syntax tree into function objects by recursive descent. Build picks a method
 * from the node's token type; that method builds the operands through BuildChild, which calls
 * Build again, and joins the results with a library function. The same code serves the three kinds
 * of formula, because TKind supplies the classes that differ between them. A null result means
 * failure and travels up to the root, while unique_ptr deletes the parts already built. Raw
 * pointers appear at the virtual methods, where ownership passes to the receiver.
 */
#include "Tessel/SkinEngine/TLocalFormulaBuilder.h"

#include <utility>

#include "math/CBinaryFunctionComposition.h"
#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantComposition.h"
#include "math/CConstantFunction.h"
#include "math/CConstantsCombination.h"
#include "math/CFunctionsCombination.h"
#include "math/CFunctionsComposition.h"
#include "math/FunctionsLibrary.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

// Last: it defines a macro per token type.
#include "Tessel/SkinEngine/FormulaParser.h"

using Tessel::Core::CCharString;
using namespace Tessel::Math;

namespace {

// The runtime's nodes carry their operations as function pointers that take the node itself, so
// node must not be null here or in Child.
int ChildCount(pANTLR3_BASE_TREE node) { return static_cast<int>(node->getChildCount(node)); }

pANTLR3_BASE_TREE Child(pANTLR3_BASE_TREE node, int index)
{
  return static_cast<pANTLR3_BASE_TREE>(node->getChild(node, static_cast<ANTLR3_UINT32>(index)));
}

// False for a null node or one without text. The caller's string is then unchanged, since it is
// cleared after the checks.
bool GetText(pANTLR3_BASE_TREE node, CCharString& text)
{
  pANTLR3_STRING runtimeText = node != nullptr ? node->getText(node) : nullptr;
  if (runtimeText == nullptr || runtimeText->chars == nullptr)
    return false;
  // The text is appended with its explicit length, so whatever the string held before must go
  // first.
  text.Clear(false);
  text.AppendBuffer(runtimeText->chars, static_cast<int>(runtimeText->len));
  return true;
}

// Library functions are taken as copies of their shared instances: the
// shared ones are never put into a tree, which deletes what it holds.
template <LibraryFunction F>
std::unique_ptr<IFunction> NewFunction()
{
  return std::unique_ptr<IFunction>(TFunction<F>::GetInstance().Clone());
}

// A formula with two "+" nodes gets two Sum objects, so each combination can delete its own
// operator.
template <LibraryBinaryFunction F>
std::unique_ptr<IBinaryFunction> NewBinaryFunction()
{
  return std::unique_ptr<IBinaryFunction>(TBinaryFunction<F>::GetInstance().Clone());
}

// Pairs a formula name with a creating function rather than an object: the table stays a
// compile-time constant, and nothing is allocated until a name matches.
struct CNamedFunction
{
  const char* name;
  std::unique_ptr<IFunction> (*create)();
};

// The functions of one variable that formulas call by name (case-sensitive).
constexpr CNamedFunction kNamedFunctions[] = {
  {"exp", &NewFunction<&FunctionsLibrary::Exp>},
  {"log", &NewFunction<&FunctionsLibrary::Log>},
  {"cosh", &NewFunction<&FunctionsLibrary::Cosh>},
  {"sinh", &NewFunction<&FunctionsLibrary::Sinh>},
  {"tanh", &NewFunction<&FunctionsLibrary::Tanh>},
  {"sqrt", &NewFunction<&FunctionsLibrary::SquareRoot>},
  {"cos", &NewFunction<&FunctionsLibrary::Cos>},
  {"sin", &NewFunction<&FunctionsLibrary::Sin>},
  {"tan", &NewFunction<&FunctionsLibrary::Tan>},
  {"floor", &NewFunction<&FunctionsLibrary::Floor>},
  {"ceil", &NewFunction<&FunctionsLibrary::Ceil>},
  {"round", &NewFunction<&FunctionsLibrary::Round>},
  {"abs", &NewFunction<&FunctionsLibrary::Abs>},
};

// The operator of a binary operator node, or null for another node type.
std::unique_ptr<IBinaryFunction> NewOperator(ANTLR3_UINT32 type)
{
  // The null of the default case is also how Build learns that a node is no operator, so a token
  // type added here becomes buildable without a change there.
  switch (type)
  {
    case OR: return NewBinaryFunction<&FunctionsLibrary::Or>();
    case AND: return NewBinaryFunction<&FunctionsLibrary::And>();
    case EQUALS: return NewBinaryFunction<&FunctionsLibrary::Equality>();
    case NOTEQUALS: return NewBinaryFunction<&FunctionsLibrary::NotEqual>();
    case LTH: return NewBinaryFunction<&FunctionsLibrary::LowerThan>();
    case LTEQ: return NewBinaryFunction<&FunctionsLibrary::LowerThanEqual>();
    case GT: return NewBinaryFunction<&FunctionsLibrary::GreaterThan>();
    case GTEQ: return NewBinaryFunction<&FunctionsLibrary::GreaterThanEqual>();
    case PLUS: return NewBinaryFunction<&FunctionsLibrary::Sum>();
    case MINUS: return NewBinaryFunction<&FunctionsLibrary::Difference>();
    case MULT: return NewBinaryFunction<&FunctionsLibrary::Product>();
    case DIV: return NewBinaryFunction<&FunctionsLibrary::Division>();
    case POW: return NewBinaryFunction<&FunctionsLibrary::Power>();
    default: return nullptr;
  }
}

// The classes that make up a formula of each kind. Parts are handed to the
// new object only once it exists, so that a failed allocation leaves them to
// their unique_ptr.
template <class T>
struct TKind;

// The primary template has no definition, so a builder for a kind without a specialization does
// not compile.
template <>
struct TKind<IConstant>
{
  using CConstantClass = CConstant;
  using CCombination = CConstantsCombination;

  static std::unique_ptr<IConstant> Compose(std::unique_ptr<IFunction>& function, std::unique_ptr<IConstant>& argument)
  {
    // The constructor takes the outer function first and the argument second, the reverse of the
    // slot order used for IFunction.
    std::unique_ptr<IConstant> result(new CConstantComposition(function.get(), argument.get(), 1));
    function.release();
    argument.release();
    return result;
  }
};

template <>
struct TKind<IFunction>
{
  using CConstantClass = CConstantFunction;
  using CCombination = CFunctionsCombination;

  // x goes through the argument first, then through the function.
  static std::unique_ptr<IFunction> Compose(std::unique_ptr<IFunction>& function, std::unique_ptr<IFunction>& argument)
  {
    // Slot 0 is applied first. For sin(cos(x)), cos goes into slot 0 and sin into slot 1; swapping
    // them would compute cos(sin(x)).
    auto result = std::make_unique<CFunctionsComposition>(2, 1);
    result->SetFunction(0, argument.release());
    result->SetFunction(1, function.release());
    return result;
  }
};

template <>
struct TKind<IBinaryFunction>
{
  using CConstantClass = CConstantBinaryFunction;
  using CCombination = CBinaryFunctionsCombination;

  static std::unique_ptr<IBinaryFunction> Compose(std::unique_ptr<IFunction>& function,
                                                  std::unique_ptr<IBinaryFunction>& argument)
  {
    std::unique_ptr<IBinaryFunction> result(new CBinaryFunctionComposition(function.get(), argument.get(), 1));
    function.release();
    argument.release();
    return result;
  }
};

} // namespace

// For 2 * sin(x), the MULT node yields Product and goes to BuildCombination. Its left child
// becomes the constant 2; its right child, an IDENT with one child, goes through BuildFunctionCall
// and ApplyFunction, which builds x through BuildParameter. A minus sign parsed as NEGATE over 3
// gives Negate composed with the constant 3, not a constant -3.
template <class T>
T* TLocalFormulaBuilder<T>::Build(CNode* node)
{
  if (node == nullptr)
    return nullptr;
  const ANTLR3_UINT32 type = node->getType(node);
  switch (type)
  {
    case PARAM: return BuildParameter(node);
    case NEGATE: return ApplyFunction(node, NewFunction<&FunctionsLibrary::Negate>().release());
    case NOT: return ApplyFunction(node, NewFunction<&FunctionsLibrary::Not>().release());
    case INTEGER:
    case FLOAT: return BuildNumber(node).release();
    case BOOLEAN: return BuildBoolean(node).release();
    case IDENT:
      // The child count is the argument count and selects the method, so a name with no arguments
      // or with three fails before its text is read.
      switch (ChildCount(node))
      {
        case 1: return BuildFunctionCall(node);
        case 2: return BuildBinaryFunctionCall(node);
        default: return nullptr;
      }
    default:
      // Binary operators; "%", strings, dates and anything else fail.
      if (std::unique_ptr<IBinaryFunction> combine = NewOperator(type))
        return BuildCombination(node, std::move(combine)).release();
      return nullptr;
  }
}

template <class T>
T* TLocalFormulaBuilder<T>::ApplyFunction(CNode* node, IFunction* function)
{
  // Ownership is taken before any check, so that every early return deletes the function.
  std::unique_ptr<IFunction> owned(function);
  // Build sends NEGATE and NOT nodes here without counting their children, so the count is checked
  // here even though BuildFunctionCall has already done so for calls.
  if (node == nullptr || ChildCount(node) != 1)
    return nullptr;
  std::unique_ptr<T> argument = BuildChild(node, 0);
  if (argument == nullptr)
    return nullptr;
  return NewComposition(std::move(owned), std::move(argument)).release();
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildFunctionCall(CNode* node)
{
  CCharString name;
  if (!GetCallName(node, 1, name))
    return nullptr;
  // The name is resolved before the argument is built, so an unknown function fails without
  // building the subtree below it.
  std::unique_ptr<IFunction> function = NewNamedFunction(name);
  if (function == nullptr)
    return nullptr;
  return ApplyFunction(node, function.release());
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildBinaryFunctionCall(CNode* node)
{
  CCharString name;
  if (!GetCallName(node, 2, name))
    return nullptr;
  // min(3, 5) becomes a combination of the constants 3 and 5 with Min; it is not reduced to 3
  // here.
  if (name == "min")
    return BuildCombination(node, NewBinaryFunction<&FunctionsLibrary::Min>()).release();
  if (name == "max")
    return BuildCombination(node, NewBinaryFunction<&FunctionsLibrary::Max>()).release();
  return nullptr;
}

// The name is the text of the PARAM node's child, whereas a call carries its name on the node
// itself, as GetCallName reads it.
template <class T>
bool TLocalFormulaBuilder<T>::GetParameterName(CNode* node, CCharString& name)
{
  return node != nullptr && ChildCount(node) == 1 && GetText(Child(node, 0), name);
}

template <class T>
bool TLocalFormulaBuilder<T>::GetCallName(CNode* node, int argumentCount, CCharString& name)
{
  return node != nullptr && ChildCount(node) == argumentCount && GetText(node, name);
}

// A missing child needs no check by the caller: Build returns null for a null node.
template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::BuildChild(CNode* node, int index)
{
  return std::unique_ptr<T>(Build(Child(node, index)));
}

template <class T>
std::unique_ptr<IFunction> TLocalFormulaBuilder<T>::NewNamedFunction(const CCharString& name)
{
  for (const CNamedFunction& function : kNamedFunctions)
    if (name == function.name)
      return function.create();
  return nullptr;
}

template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::NewConstant(float value)
{
  return std::make_unique<typename TKind<T>::CConstantClass>(value);
}

template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::NewComposition(std::unique_ptr<IFunction> function,
                                                           std::unique_ptr<T> argument)
{
  // The named parameters are passed as lvalues, so Compose can leave them owning their objects
  // until the new one exists.
  return TKind<T>::Compose(function, argument);
}

template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::NewCombination(std::unique_ptr<T> first, std::unique_ptr<T> second,
                                                           std::unique_ptr<IBinaryFunction> combine)
{
  // The constructor gets plain pointers while the three unique_ptr still own the parts; they let
  // go once the allocation and construction have succeeded.
  std::unique_ptr<T> result(new typename TKind<T>::CCombination(first.get(), second.get(), combine.get(), 1));
  first.release();
  second.release();
  combine.release();
  return result;
}

template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::BuildCombination(CNode* node, std::unique_ptr<IBinaryFunction> combine)
{
  // An operator node with a single operand fails here. The node itself is not tested, as both
  // callers have already ruled out null.
  if (ChildCount(node) != 2)
    return nullptr;
  // The left operand is built completely before the right one, so an override of BuildParameter
  // meets the names of a formula from left to right.
  std::unique_ptr<T> left = BuildChild(node, 0);
  std::unique_ptr<T> right = BuildChild(node, 1);
  if (left == nullptr || right == nullptr)
    return nullptr;
  return NewCombination(std::move(left), std::move(right), std::move(combine));
}

// INTEGER and FLOAT nodes both end as single-precision constants, so integers above 16777216 may
// be rounded: 16777217 is held as 16777216.
template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::BuildNumber(CNode* node)
{
  // Digits with an optional point, read whatever the process locale. A
  // literal beyond the float range becomes an infinity.
  CCharString text;
  double value = 0.0;
  // A parse result below 1 counts as failure, so text that yields no number makes the formula fail
  // instead of becoming 0.
  if (!GetText(node, text) || CCharString::ParseDouble(text.GetString(), value) < 1)
    return nullptr;
  return NewConstant(static_cast<float>(value));
}

// Truth values are ordinary numbers, 1 and 0, so a boolean literal can be an operand of any
// operator.
template <class T>
std::unique_ptr<T> TLocalFormulaBuilder<T>::BuildBoolean(CNode* node)
{
  CCharString text;
  if (!GetText(node, text))
    return nullptr;
  if (text == "true")
    return NewConstant(1.0f);
  if (text == "false")
    return NewConstant(0.0f);
  return nullptr;
}

// The member definitions are in this file and the header declares these instances extern, so a
// further kind needs a TKind specialization, a line here and one in the header.
template class TLocalFormulaBuilder<IConstant>;
template class TLocalFormulaBuilder<IFunction>;
template class TLocalFormulaBuilder<IBinaryFunction>;
