#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::DataModel {
class IObjectInfo;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class IParamInfo;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

// The value elements of the model language: PARAM, STRING and CURVE, and
// the readers of parameter and object infos that the formula elements share.
// Each element needs a non-empty "id", builds nothing (true) when nothing
// refers to it, and hands what it builds to the model.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelValueElements
{
public:
  explicit CSkinModelValueElements(CSkinModelBuildContext& context) : m_context(context) {}
  CSkinModelValueElements(const CSkinModelValueElements&) = delete;
  CSkinModelValueElements& operator=(const CSkinModelValueElements&) = delete;

  // The labels an enumeration keeps (ReadParamInfo drops the rest, with an
  // error): each is a text of its own in every copy of its converter, and a
  // skin shows a handful.
  static constexpr int kMaxEnumLabels = 16384;

  // The pre-parse declares what is stored or exposed.
  void RegisterHandlers(bool parsePass);

  // Fills info from prefix + "type", "max", "min", "default", "unit",
  // "name", "comment" and "enum_values" (prefix null for none). Numbers that
  // are absent or no number keep the info's value; a range given upside
  // down is swapped, with a warning. An enumeration's labels become the
  // string id + prefix + ".enum_values" of the model; false only when that
  // string could not be added.
  static bool ReadParamInfo(CSkinModelBuildContext& context, DataModel::Objects::IParamInfo& info,
                            const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The name from prefix + "name" and the description from prefix +
  // "comment", null when absent. Always true.
  static bool ReadObjectInfo(DataModel::IObjectInfo& info, const Containers::IConstNamedAttributes& attributes,
                             const char* prefix);

private:
  bool OnParam(const Containers::IConstNamedAttributes& attributes);
  bool OnString(const Containers::IConstNamedAttributes& attributes);
  bool OnCurve(const Containers::IConstNamedAttributes& attributes);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
