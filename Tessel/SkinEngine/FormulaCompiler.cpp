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

namespace {

// The tree of a valid formula, walked while the recognisers that own it are
// alive. An allocation failure anywhere fails the formula; the builder
// releases what it had built.
template <class T, class TBuilder>
std::unique_ptr<T> Compile(const char* formula, TBuilder& builder)
{
  try
  {
    const CFormulaSyntaxTree tree(formula);
    if (tree.GetRoot() == nullptr)
      return nullptr;
    return std::unique_ptr<T>(builder.Build(tree.GetRoot()));
  }
  catch (const std::exception&)
  {
    return nullptr;
  }
}

// makeBuilder(function) gives the builder that registers the names into
// function.
template <class T, class TMakeBuilder>
TIParametrizedFunction<T>* CompileParametrized(const char* formula, TMakeBuilder makeBuilder)
{
  try
  {
    auto function = std::make_unique<TParametrizedFunction<T>>();
    auto builder = makeBuilder(function.get());
    std::unique_ptr<T> root = Compile<T>(formula, builder);
    if (root == nullptr)
      return nullptr;
    function->SetFunction(root.release());
    return function.release();
  }
  catch (const std::exception&)
  {
    return nullptr;
  }
}

} // namespace

IConstant* BuildConstantFromFormula(const char* formula)
{
  CConstantFormulaBuilder builder;
  return Compile<IConstant>(formula, builder).release();
}

IFunction* BuildFunctionOfVariableFromFormula(const char* formula, const char* variable)
{
  try
  {
    CFunctionFormulaBuilder builder(variable);
    return Compile<IFunction>(formula, builder).release();
  }
  catch (const std::exception&)
  {
    return nullptr;
  }
}

TIParametrizedFunction<IConstant>* BuildParametrizedConstantFromFormula(const char* formula)
{
  return CompileParametrized<IConstant>(formula, [](TParametrizedFunction<IConstant>* function) {
    return TParametrizedFunctionFormulaBuilder<IConstant>(function);
  });
}

TIParametrizedFunction<IFunction>* BuildFunctionFromFormula(const char* formula, const char* variable)
{
  return CompileParametrized<IFunction>(formula, [variable](TParametrizedFunction<IFunction>* function) {
    return CParametrizedFunctionFormulaBuilder(function, variable);
  });
}

TIParametrizedFunction<IBinaryFunction>* BuildBinaryFunctionFromFormula(const char* formula, const char* x,
                                                                        const char* y)
{
  return CompileParametrized<IBinaryFunction>(formula, [x, y](TParametrizedFunction<IBinaryFunction>* function) {
    return CParametrizedBinaryFunctionFormulaBuilder(function, x, y);
  });
}
