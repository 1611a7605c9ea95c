/*
 * Turns formula text into function objects in two steps: CFormulaSyntaxTree parses the text, then
 * a builder walks the tree from its root. Compile holds that common path, CompileParametrized
 * wraps it for the forms with named parameters, and the entry points differ in the builder they
 * supply. The refusal is preset to kInvalid and changed once more is known, so an early exit still
 * leaves a reason. A std::exception thrown while parsing or walking the tree ends as a null
 * result.
 */
#include "Tessel/SkinEngine/FormulaCompiler.h"

#include <exception>
#include <memory>

#include "Tessel/SkinEngine/CBinaryFunctionFormulaBuilder.h"
#include "Tessel/SkinEngine/CConstantFormulaBuilder.h"
#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"
#include "Tessel/SkinEngine/CFunctionFormulaBuilder.h"
#include "Tessel/SkinEngine/CParametrizedBinaryFunctionFormulaBuilder.h"
#include "Tessel/SkinEngine/CParametrizedFunctionFormulaBuilder.h"
#include "Tessel/SkinEngine/TParametrizedFunctionFormulaBuilder.h"
#include "math/TParametrizedFunction.h"

using namespace Tessel::Math;
using Tessel::SkinEngine::CFormulaSyntaxTree;
using Tessel::SkinEngine::EFormulaRefusal;

namespace {

// Tells the caller why, when it asks.
void Tell(EFormulaRefusal* refusal, EFormulaRefusal why)
{
  if (refusal != nullptr)
    *refusal = why;
}

// The tree of a valid formula, walked while the recognisers that own it are
// alive. An allocation failure anywhere fails the formula; the builder
// releases what it had built.
template <class T, class TBuilder>
std::unique_ptr<T> Compile(const char* formula, TBuilder& builder, EFormulaRefusal* refusal)
{
  Tell(refusal, EFormulaRefusal::kInvalid);
  try
  {
    const CFormulaSyntaxTree tree(formula);
    // The tree's own reason, such as kTooLong, replaces the preset kInvalid. If the tree names
    // none, kInvalid has to stay: kNone beside a null result would tell the caller that the
    // formula compiled.
    if (tree.GetRoot() == nullptr)
    {
      if (tree.GetRefusal() != EFormulaRefusal::kNone)
        Tell(refusal, tree.GetRefusal());
      return nullptr;
    }
    // A tree that parsed can still be refused here, for instance over an unknown name; the null
    // root then leaves kInvalid in place.
    std::unique_ptr<T> root(builder.Build(tree.GetRoot()));
    if (root != nullptr)
      Tell(refusal, EFormulaRefusal::kNone);
    return root;
  }
  catch (const std::exception&)
  {
    Tell(refusal, EFormulaRefusal::kInvalid);
    return nullptr;
  }
}

// makeBuilder(function) gives the builder that registers the names into
// function.
template <class T, class TMakeBuilder>
TIParametrizedFunction<T>* CompileParametrized(const char* formula, TMakeBuilder makeBuilder, EFormulaRefusal* refusal)
{
  Tell(refusal, EFormulaRefusal::kInvalid);
  try
  {
    // Declared before the builder, which gets a raw pointer to it, so that on an early return the
    // root and the builder are destroyed first.
    auto function = std::make_unique<TParametrizedFunction<T>>();
    auto builder = makeBuilder(function.get());
    // Compile has already told the reason, so the null case below leaves refusal alone.
    std::unique_ptr<T> root = Compile<T>(formula, builder, refusal);
    if (root == nullptr)
      return nullptr;
    // Each release gives up ownership: the root goes to function, then function to the caller.
    function->SetFunction(root.release());
    return function.release();
  }
  catch (const std::exception&)
  {
    Tell(refusal, EFormulaRefusal::kInvalid);
    return nullptr;
  }
}

} // namespace

IConstant* BuildConstantFromFormula(const char* formula, EFormulaRefusal* refusal)
{
  CConstantFormulaBuilder builder;
  return Compile<IConstant>(formula, builder, refusal).release();
}

IFunction* BuildFunctionOfVariableFromFormula(const char* formula, const char* variable, EFormulaRefusal* refusal)
{
  // Needed besides the preset in Compile, because the builder is constructed before Compile runs
  // and its constructor may throw.
  Tell(refusal, EFormulaRefusal::kInvalid);
  try
  {
    CFunctionFormulaBuilder builder(variable);
    return Compile<IFunction>(formula, builder, refusal).release();
  }
  catch (const std::exception&)
  {
    Tell(refusal, EFormulaRefusal::kInvalid);
    return nullptr;
  }
}

TIParametrizedFunction<IConstant>* BuildParametrizedConstantFromFormula(const char* formula,
                                                                        EFormulaRefusal* refusal)
{
  return CompileParametrized<IConstant>(
    formula,
    [](TParametrizedFunction<IConstant>* function) { return TParametrizedFunctionFormulaBuilder<IConstant>(function); },
    refusal);
}

TIParametrizedFunction<IFunction>* BuildFunctionFromFormula(const char* formula, const char* variable,
                                                            EFormulaRefusal* refusal)
{
  // Capturing the bare pointer is enough, since the lambda is called before CompileParametrized
  // returns.
  return CompileParametrized<IFunction>(
    formula,
    [variable](TParametrizedFunction<IFunction>* function) {
      return CParametrizedFunctionFormulaBuilder(function, variable);
    },
    refusal);
}

TIParametrizedFunction<IBinaryFunction>* BuildBinaryFunctionFromFormula(const char* formula, const char* x,
                                                                        const char* y, EFormulaRefusal* refusal)
{
  return CompileParametrized<IBinaryFunction>(
    formula,
    [x, y](TParametrizedFunction<IBinaryFunction>* function) {
      return CParametrizedBinaryFunctionFormulaBuilder(function, x, y);
    },
    refusal);
}
