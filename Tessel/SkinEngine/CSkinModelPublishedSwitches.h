#pragma once

#include "Tessel/SkinEngine/CSkinModelBuildContext.h"

namespace Tessel::Core {
class IEnable;
} // namespace Tessel::Core

namespace Tessel::DataModel {
class IReverse;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class CCaptureParamConnection;
class CCaptureParamLink;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

// Switches of the objects that model elements build, published as boolean
// parameters of the model under the element's "id", a dot, the prefix (null
// for none) and "enabled", "reverse" or "mode", when something refers to
// that name. Each returns false only when the model refused the
// registration. Cheap to make: a family makes one where it needs it.
//
// Threads: its context's, the thread that loads the model.
class CSkinModelPublishedSwitches
{
public:
  explicit CSkinModelPublishedSwitches(CSkinModelBuildContext& context) : m_context(context) {}

  // The attribute prefix + "enabled" enables unless it is exactly "false";
  // prefix + "reverse" reverses only when exactly "true"; either is applied
  // whether or not anything refers to the parameter. True when there is
  // nothing to publish (no non-empty "id").
  bool AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  bool AddReverseParam(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                       const char* prefix);
  // The "mode" switch of a link or a connection, published whenever "id" is
  // present (an empty one names ".mode"); its mode was applied before.
  bool AddModeParam(DataModel::Objects::CCaptureParamLink& link, const Containers::IConstNamedAttributes& attributes);
  bool AddModeParam(DataModel::Objects::CCaptureParamConnection& connection,
                    const Containers::IConstNamedAttributes& attributes);

private:
  template <typename Make>
  bool PublishSwitch(const char* id, const char* prefix, const char* suffix, Make make);

  CSkinModelBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
