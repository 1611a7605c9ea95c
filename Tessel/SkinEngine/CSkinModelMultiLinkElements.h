#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::Math {
class IFunction;
template <class I>
class TNFunctionsAggregate;
} // namespace Tessel::Math

namespace Tessel::SkinEngine {

// The multi link elements of the model language: PARAM_MULTI_LINK,
// CURVE_MULTI_LINK and STRING_MULTI_LINK, which combine several sources into
// every one of several targets. Each hands its link to the model, whatever
// its ends, and queues one connection per ";"-separated entry of "from",
// then of "to" (empty entries included); the pre-parse declares every entry.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelMultiLinkElements
{
public:
  explicit CSkinModelMultiLinkElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelMultiLinkElements(const CSkinModelMultiLinkElements&) = delete;
  CSkinModelMultiLinkElements& operator=(const CSkinModelMultiLinkElements&) = delete;

  void RegisterHandlers(bool parsePass);

  using CurveOperation = Math::TNFunctionsAggregate<Math::IFunction>;
  // The empty, non-owning n-ary operation that "mux_function" names exactly
  // ("+", "-", "/" or "*"); null for any other value or none. Owned by the
  // caller.
  static CurveOperation* CreateCurveOperation(const Containers::IConstNamedAttributes& attributes);

private:
  bool OnParamMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool OnCurveMultiLink(const Containers::IConstNamedAttributes& attributes);
  bool OnStringMultiLink(const Containers::IConstNamedAttributes& attributes);
  // A missing end has been logged; the pass goes on.
  bool PreParseMultiLink(const Containers::IConstNamedAttributes& attributes);
  template <typename Link>
  bool SetupMultiLink(const Containers::IConstNamedAttributes& attributes, Link& link);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
