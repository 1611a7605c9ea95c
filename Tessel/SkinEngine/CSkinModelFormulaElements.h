#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::SkinEngine {

// The formula elements of the model language: FORMULA_PARAM, FORMULA_CURVE
// and FORMULA_SURFACE build read-only objects computed by their "formula",
// whose named inputs are bound in the link phase to the model objects of
// those names. The pre-parse declares every input name (the formula
// compiled over "x" and "y", whatever "variable" says) and fails on a
// formula that does not compile, silently unless a bound refused it (its
// length, nesting or depth: the message names the bound). Each formula is
// taken from the parse's formula budget (CSkinParser::TakeFormula) before it
// is compiled.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelFormulaElements
{
public:
  explicit CSkinModelFormulaElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelFormulaElements(const CSkinModelFormulaElements&) = delete;
  CSkinModelFormulaElements& operator=(const CSkinModelFormulaElements&) = delete;

  void RegisterHandlers(bool parsePass);

private:
  bool OnFormulaParam(const Containers::IConstNamedAttributes& attributes);
  bool OnFormulaCurve(const Containers::IConstNamedAttributes& attributes);
  bool OnFormulaSurface(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
