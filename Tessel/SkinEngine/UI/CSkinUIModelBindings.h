#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"
#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::DataModel::Controls {
class CParamViewerConfig;
} // namespace Tessel::DataModel::Controls

namespace Tessel::DataModel::Objects {
class IConstAction;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

// The deferred bindings of widgets to model objects: each connection is
// queued while the skin is read and resolved when it is built.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIModelBindings
{
public:
  explicit CSkinUIModelBindings(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIModelBindings(const CSkinUIModelBindings&) = delete;
  CSkinUIModelBindings& operator=(const CSkinUIModelBindings&) = delete;

  // Bindings by identifier, resolved
  // by the link phase of BuildWidgets; a failed one is logged there and
  // leaves the connector as it was. Each also leaves the skin UI a command
  // that puts the connector back on the model's not-found object of its
  // kind when the skin is disconnected. An absent attribute binds nothing;
  // an empty one is queued and fails. The prefix (null for none) goes in
  // front of the attribute's name.
  void ConnectParam(Core::TIConnect<IParamObject>& connector, const Containers::IConstNamedAttributes& attributes,
                    const char* prefix);
  void ConnectConstParam(Core::TIConnect<IConstParamObject>& connector,
                         const Containers::IConstNamedAttributes& attributes);
  void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                        const Containers::IConstNamedAttributes& attributes, const char* prefix);
  void ConnectConstCurve(Core::TIConnect<IConstCurveObject>& connector,
                         const Containers::IConstNamedAttributes& attributes, const char* prefix);
  void ConnectConstSurface(Core::TIConnect<IConstSurfaceObject>& connector,
                           const Containers::IConstNamedAttributes& attributes);
  void ConnectString(Core::TIConnect<IStringObject>& connector, const Containers::IConstNamedAttributes& attributes,
                     const char* prefix);
  void ConnectConstString(Core::TIConnect<IConstStringObject>& connector,
                          const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // "action", else "action_id".
  void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                     const Containers::IConstNamedAttributes& attributes);

private:
  template <typename T, typename X>
  void QueueBinding(T& target, void (T::*member)(X&), const char* identifier, X& notFound);
  template <typename X>
  void QueueConnection(Core::TIConnect<X>& connector, const char* identifier, X& notFound);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
