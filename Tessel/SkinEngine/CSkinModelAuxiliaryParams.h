#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// Properties of model objects other than switches (a refresh period, an
// over-time recorder's pause, a collection's item count, the model's
// "alive"), published as float parameters of the model when something
// refers to their identifier.
class CSkinModelAuxiliaryParams
{
public:
  explicit CSkinModelAuxiliaryParams(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelAuxiliaryParams(const CSkinModelAuxiliaryParams&) = delete;
  CSkinModelAuxiliaryParams& operator=(const CSkinModelAuxiliaryParams&) = delete;

  bool AddRefreshTimeParam(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                           const char* attributeName);
  bool AddPausedParam(DataModel::Objects::CCurveFromParamOverTime& curve, const char* id);
  bool AddPausedParam(DataModel::Objects::CCaptureSurfaceFromCurveOverTime& surface, const char* id);
  bool AddCountParam(CSkinCollection& collection, const char* id, int minCount, int maxCount, int count);
  bool AddCountParam(CForEachSkinCollection& collection, const char* id);
  void AddAliveParam();

private:
  template <typename Make>
  bool PublishProperty(const char* id, const char* suffix, Make make);

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
