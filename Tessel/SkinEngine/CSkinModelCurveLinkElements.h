#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The plain curve and string links of the model language: CURVE_LINK and
// STRING_LINK copy one read-only curve or string into a writable one.
class CSkinModelCurveLinkElements
{
public:
  explicit CSkinModelCurveLinkElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelCurveLinkElements(const CSkinModelCurveLinkElements&) = delete;
  CSkinModelCurveLinkElements& operator=(const CSkinModelCurveLinkElements&) = delete;

  void RegisterCurveLinkElementHandlers();
  bool OnCurveLink(const Containers::IConstNamedAttributes& attributes);
  bool OnStringLink(const Containers::IConstNamedAttributes& attributes);

private:
  template <typename Link>
  bool OnSingleLink(const Containers::IConstNamedAttributes& attributes);

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
