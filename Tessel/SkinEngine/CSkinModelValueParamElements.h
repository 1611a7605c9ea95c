#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The value parameters of the model language: CURVE_VALUE_PARAM and
// SURFACE_VALUE_PARAM publish a curve or a surface read at the values of
// other parameters.
class CSkinModelValueParamElements
{
public:
  explicit CSkinModelValueParamElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelValueParamElements(const CSkinModelValueParamElements&) = delete;
  CSkinModelValueParamElements& operator=(const CSkinModelValueParamElements&) = delete;

  void RegisterValueParamElementHandlers();
  bool OnCurveValueParam(const Containers::IConstNamedAttributes& attributes);
  bool OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);

private:

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
