#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::SkinEngine {

// The time-driven elements of the model language, all clocked by the
// model's timer provider: PARAM_ANIMATED_LINK, PARAM_ANIMATOR (a parameter
// of its own, needing "id" and "param_id"), CURVE_FROM_PARAM_OVER_TIME and
// SURFACE_FROM_CURVE_OVER_TIME (recorders of "param_id" and "curve_id" over
// "duration_ms", 5000 unless given), with their published refresh periods
// and pause switches. An over-time element without its source stays
// registered on its not-found source, with an error, false. The pre-parse
// declares the link's ends and the sources.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelTimeElements
{
public:
  explicit CSkinModelTimeElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelTimeElements(const CSkinModelTimeElements&) = delete;
  CSkinModelTimeElements& operator=(const CSkinModelTimeElements&) = delete;

  void RegisterHandlers(bool parsePass);

private:
  bool OnParamAnimatedLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamAnimator(const Containers::IConstNamedAttributes& attributes);
  bool OnCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes);
  bool OnSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes);
  template <typename Kind>
  bool OnOverTime(const Containers::IConstNamedAttributes& attributes);
  bool PreParseParamSource(const Containers::IConstNamedAttributes& attributes);
  bool PreParseCurveSource(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
