#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::DataModel::Objects {
class CParamValueToText;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

// The parameter link elements of the model language: PARAM_LINK,
// PARAM_TO_STRING_LINK and PARAM_CONNECTION, and the value-format reader
// that text widgets share. Each hands its link to the model and queues the
// connections of its ends, source (or first) end first; the pre-parse
// declares both ends.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelLinkElements
{
public:
  explicit CSkinModelLinkElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelLinkElements(const CSkinModelLinkElements&) = delete;
  CSkinModelLinkElements& operator=(const CSkinModelLinkElements&) = delete;

  void RegisterHandlers(bool parsePass);

  // Applies "value_format" (the number format "%" + value + "f", refused
  // with a warning unless it starts with one of ".+- 0123456789" and is one
  // floating conversion), "content" (the text template), "value_suffix"
  // (the engineering prefix, for "true" only) and "significant_digits" (-1,
  // no limit, when absent or no number), in that order. Always true.
  static bool ParseValueFormatAttributes(const CSkinModelBuildContext& context,
                                         DataModel::Objects::CParamValueToText& converter,
                                         const Containers::IConstNamedAttributes& attributes);

private:
  bool OnParamLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamToStringLink(const Containers::IConstNamedAttributes& attributes);
  bool OnParamConnection(const Containers::IConstNamedAttributes& attributes);
  bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
