#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::SkinEngine {

// The value parameters of the model language: CURVE_VALUE_PARAM reads
// "curve_id" at "x_param_id", SURFACE_VALUE_PARAM reads "surface_id" at
// "x_param_id" and "y_param_id". The parameter is registered first; the
// first source attribute missing stops the handler with an error and false,
// the sources before it queued. The pre-parse declares the sources.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelValueParamElements
{
public:
  explicit CSkinModelValueParamElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelValueParamElements(const CSkinModelValueParamElements&) = delete;
  CSkinModelValueParamElements& operator=(const CSkinModelValueParamElements&) = delete;

  void RegisterHandlers(bool parsePass);

private:
  bool OnCurveValueParam(const Containers::IConstNamedAttributes& attributes);
  bool OnSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes);
  bool PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
