#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::SkinEngine {

// The plain curve and string links of the model language: CURVE_LINK and
// STRING_LINK copy one read-only curve or string into a writable one, built
// like PARAM_LINK without function or modes; the pre-parse declares both
// ends.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelCurveLinkElements
{
public:
  explicit CSkinModelCurveLinkElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelCurveLinkElements(const CSkinModelCurveLinkElements&) = delete;
  CSkinModelCurveLinkElements& operator=(const CSkinModelCurveLinkElements&) = delete;

  void RegisterHandlers(bool parsePass);

private:
  bool OnCurveLink(const Containers::IConstNamedAttributes& attributes);
  bool OnStringLink(const Containers::IConstNamedAttributes& attributes);
  template <typename Link>
  bool OnSingleLink(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
