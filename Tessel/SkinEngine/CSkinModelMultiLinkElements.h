#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The multi link elements of the model language: PARAM_MULTI_LINK,
// CURVE_MULTI_LINK and STRING_MULTI_LINK, which combine several sources into
// every one of several targets, and the curve operation that "mux_function"
// names.
class CSkinModelMultiLinkElements
{
public:
  explicit CSkinModelMultiLinkElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelMultiLinkElements(const CSkinModelMultiLinkElements&) = delete;
  CSkinModelMultiLinkElements& operator=(const CSkinModelMultiLinkElements&) = delete;

  using CurveOperation = CSkinModelFactory::CurveOperation;

  void RegisterMultiLinkElementHandlers();
  bool OnParamMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool OnStringMultiLink(const Containers::IConstNamedAttributes& attributes);
  static CurveOperation* CreateCurveOperation(const Containers::IConstNamedAttributes& attributes);

private:
  template <typename Link>
  bool SetupMultiLink(const Containers::IConstNamedAttributes& attributes, Link& link);

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
