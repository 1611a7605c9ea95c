#pragma once

#include "Tessel/SkinEngine/CSkinModelFactory.h"

namespace Tessel::SkinEngine {

// Switches of the objects that model elements build, published as boolean
// parameters of the model under the element's id.
class CSkinModelPublishedSwitches
{
public:
  explicit CSkinModelPublishedSwitches(CSkinModelFactory& owner) : m_owner(owner) {}
  CSkinModelPublishedSwitches(const CSkinModelPublishedSwitches&) = delete;
  CSkinModelPublishedSwitches& operator=(const CSkinModelPublishedSwitches&) = delete;

  bool AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  bool AddReverseParam(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  bool AddModeParam(DataModel::Objects::CCaptureParamLink& link, const Containers::IConstNamedAttributes& attributes);
  bool AddModeParam(DataModel::Objects::CCaptureParamConnection& connection,
                    const Containers::IConstNamedAttributes& attributes);

private:
  template <typename Make>
  bool PublishSwitch(const char* id, const char* prefix, const char* suffix, Make make);

  CSkinModelFactory& m_owner;
};

} // namespace Tessel::SkinEngine
