#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The time-driven elements of the model language, all clocked by the
// model's timer provider: PARAM_ANIMATED_LINK, PARAM_ANIMATOR,
// CURVE_FROM_PARAM_OVER_TIME and SURFACE_FROM_CURVE_OVER_TIME, with their
// published refresh periods and pause switches.
class CSkinModelTimeElements
{
public:
  explicit CSkinModelTimeElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelTimeElements(const CSkinModelTimeElements&) = delete;
  CSkinModelTimeElements& operator=(const CSkinModelTimeElements&) = delete;

  void RegisterTimeElementHandlers();
  bool OnParamAnimatedLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamAnimator(const Containers::IConstNamedAttributes& attributes);
  bool OnCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes);
  bool OnSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes);

private:
  template <typename Kind>
  bool OnOverTime(const Containers::IConstNamedAttributes& attributes);

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
