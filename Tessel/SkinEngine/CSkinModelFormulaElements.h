#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The formula elements of the model language: FORMULA_PARAM, FORMULA_CURVE
// and FORMULA_SURFACE, read-only objects computed by a formula whose named
// inputs follow other model objects.
class CSkinModelFormulaElements
{
public:
  explicit CSkinModelFormulaElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelFormulaElements(const CSkinModelFormulaElements&) = delete;
  CSkinModelFormulaElements& operator=(const CSkinModelFormulaElements&) = delete;

  void RegisterFormulaElementHandlers(bool parsePass);
  bool OnFormulaParam(const Containers::IConstNamedAttributes& attributes);
  bool OnFormulaCurve(const Containers::IConstNamedAttributes& attributes);
  bool OnFormulaSurface(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
  bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);

private:

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
