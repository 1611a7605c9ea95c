#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// The value elements of the model language: PARAM, STRING and CURVE, and
// the readers of parameter and object infos that the formula elements share.
class CSkinModelValueElements
{
public:
  explicit CSkinModelValueElements(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelValueElements(const CSkinModelValueElements&) = delete;
  CSkinModelValueElements& operator=(const CSkinModelValueElements&) = delete;

  // The labels an enumeration keeps (ReadParamInfo drops the rest, with an
  // error): each is a text of its own in every copy of its converter, and a
  // skin shows a handful.
  static constexpr int kMaxEnumLabels = 16384;

  void RegisterValueElementHandlers(bool parsePass);
  static bool ReadObjectInfo(DataModel::IObjectInfo& info, const Containers::IConstNamedAttributes& attributes,
                             const char* prefix);
  bool ReadParamInfo(DataModel::Objects::IParamInfo& info, const Containers::IConstNamedAttributes& attributes,
                     const char* prefix);
  // A range given upside down, its bounds swapped (a warning names them).
  void SwapReversedBounds(DataModel::Objects::IParamInfo& info, const char* minName, const char* maxName);
  // An enumeration's labels: one integer step each from the minimum, their
  // text published under the element's id (or the info's own converter).
  bool ReadEnumLabels(DataModel::Objects::IParamInfo& info, const Containers::IConstNamedAttributes& attributes,
                      const char* prefix, const char* labels, bool maxGiven);
  bool OnParam(const Containers::IConstNamedAttributes& attributes);
  bool OnString(const Containers::IConstNamedAttributes& attributes);
  bool OnCurve(const Containers::IConstNamedAttributes& attributes);

private:

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
