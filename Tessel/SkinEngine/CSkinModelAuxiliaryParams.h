#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::Core {
class IRefreshTime;
} // namespace Tessel::Core

namespace Tessel::DataModel::Objects {
class CCaptureSurfaceFromCurveOverTime;
class CCurveFromParamOverTime;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

class CForEachSkinCollection;
class CSkinCollection;

// Properties of model objects other than switches (a refresh period, an
// over-time recorder's pause, a collection's item count, the model's
// "alive"), published as parameters of the model under the element's "id",
// a dot and a suffix when something refers to that name. Each returns false
// only when the model refused the registration. Cheap to make: a family
// makes one where it needs it.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelAuxiliaryParams
{
public:
  explicit CSkinModelAuxiliaryParams(CSkinModelBuildContext& context) : m_context(context) {}

  // The refresh period is first set from the attribute (null:
  // "refresh_time_ms", also the suffix) as a base-10 integer, kept when
  // absent or no number; the period before is the default. Nothing is
  // published without a non-empty "id".
  bool AddRefreshTimeParam(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                           const char* attributeName);
  // For the handlers that applied their attribute already; the id (null is
  // empty) is taken as it is.
  bool AddPausedParam(DataModel::Objects::CCurveFromParamOverTime& curve, const char* id);
  bool AddPausedParam(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface, const char* id);
  bool AddCountParam(CSkinCollection& collection, const char* id, int minCount, int maxCount, int count);
  // Read-only: a FOREACH's count follows its sources. Null id is empty.
  bool AddCountParam(CForEachSkinCollection& collection, const char* id);
  // "alive", read-only over the model's enabled state, when referred to and
  // without a second model.
  void AddAliveParam();

private:
  template <typename Make>
  bool PublishProperty(const char* id, const char* suffix, Make make);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
