/*
 * Turns the identifiers written in a skin element into deferred links between its controls and the
 * model's objects. A Connect method picks the attribute and the matching placeholder, and
 * QueueBinding then files two commands: one with the model factory to make the link, one with the
 * skin UI to put the placeholder back. No object is looked up or connected during these calls.
 * Until the link command runs, a target keeps the object it was created with.
 */
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"

#include <string>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/TConnectByRefCommand.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;

// The value of prefix + name; null when absent.
const char* ReadId(const IConstNamedAttributes& attributes, const char* prefix, const char* name)
{
  // A null prefix and an empty one both mean the bare name, and null must be ruled out before the
  // string is built. With "x_" and "param_id" the name becomes "x_param_id".
  if (prefix == nullptr || *prefix == 0)
    return attributes.GetValue(name);
  return attributes.GetValue((std::string(prefix) + name).c_str());
}

} // namespace

// Both commands keep the target's address, so the target must still exist when either of them
// runs. The member is any setter taking an X by reference, which lets connectors and viewer
// configurations share this path.
template <typename T, typename X>
void CSkinUIModelBindings::QueueBinding(T& target, void (T::*member)(X&), const char* identifier, X& notFound)
{
  // No identifier means neither command is queued: the target is left untouched and nothing is
  // logged.
  if (identifier == nullptr)
    return;
  // Passes the factory's objects and the identifier, not a found object, because the lookup is the
  // command's own work.
  m_context.GetModelFactory().QueueLinkCommand(
    new TConnectByRefCommand<T, X>(&m_context.GetModelFactory().GetObjects(), &target, member, identifier));
  using CFallback = Core::TArgCommand<T, X&>;
  // Calls the same member with the placeholder, so that after it the target no longer refers to
  // the model's object.
  m_context.GetSkinUI().AddDisconnectCommand(
    new Core::TArgCommandWrapper<CFallback>(CFallback(&target, member), notFound));
}

template <typename X>
void CSkinUIModelBindings::QueueConnection(Core::TIConnect<X>& connector, const char* identifier, X& notFound)
{
  QueueBinding<Core::TIConnect<X>, X>(connector, &Core::TIConnect<X>::Connect, identifier, notFound);
}

void CSkinUIModelBindings::ConnectParam(Core::TIConnect<IParamObject>& connector,
                                        const IConstNamedAttributes& attributes, const char* prefix)
{
  QueueConnection<IParamObject>(connector, ReadId(attributes, prefix, "param_id"),
                                m_context.GetSkinUI().GetModel().GetNotFoundParam());
}

void CSkinUIModelBindings::ConnectConstParam(Core::TIConnect<IConstParamObject>& connector,
                                             const IConstNamedAttributes& attributes)
{
  // X has to be named: the placeholder is an IParamObject while the connector takes the const
  // interface, so deduction from the two arguments would disagree.
  QueueConnection<IConstParamObject>(connector, attributes.GetValue("param_id"),
                                     m_context.GetSkinUI().GetModel().GetNotFoundParam());
}

// Goes straight to QueueBinding because the target is a setter of the configuration, not a
// connector. The placeholder is the info of the not-found parameter.
void CSkinUIModelBindings::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                                            const IConstNamedAttributes& attributes, const char* prefix)
{
  QueueBinding<DataModel::Controls::CParamViewerConfig, DataModel::Objects::IConstParamInfo>(
    config, &DataModel::Controls::CParamViewerConfig::SetParamInfo, ReadId(attributes, prefix, "param_info_id"),
    m_context.GetSkinUI().GetModel().GetNotFoundParam().GetInfo());
}

void CSkinUIModelBindings::ConnectConstCurve(Core::TIConnect<IConstCurveObject>& connector,
                                             const IConstNamedAttributes& attributes, const char* prefix)
{
  QueueConnection<IConstCurveObject>(connector, ReadId(attributes, prefix, "curve_id"),
                                     m_context.GetSkinUI().GetModel().GetNotFoundCurve());
}

void CSkinUIModelBindings::ConnectConstSurface(Core::TIConnect<IConstSurfaceObject>& connector,
                                               const IConstNamedAttributes& attributes)
{
  QueueConnection<IConstSurfaceObject>(connector, attributes.GetValue("surface_id"),
                                       m_context.GetSkinUI().GetModel().GetNotFoundSurface());
}

void CSkinUIModelBindings::ConnectString(Core::TIConnect<IStringObject>& connector,
                                         const IConstNamedAttributes& attributes, const char* prefix)
{
  QueueConnection<IStringObject>(connector, ReadId(attributes, prefix, "string_id"),
                                 m_context.GetSkinUI().GetModel().GetNotFoundString());
}

// Reads the same "string_id" as ConnectString and falls back to the same placeholder; only the
// interface handed to the connector differs.
void CSkinUIModelBindings::ConnectConstString(Core::TIConnect<IConstStringObject>& connector,
                                              const IConstNamedAttributes& attributes, const char* prefix)
{
  QueueConnection<IConstStringObject>(connector, ReadId(attributes, prefix, "string_id"),
                                      m_context.GetSkinUI().GetModel().GetNotFoundString());
}

void CSkinUIModelBindings::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                                         const IConstNamedAttributes& attributes)
{
  const char* identifier = attributes.GetValue("action");
  // "action" wins when both are given, and "action_id" is then ignored. With neither, the
  // identifier stays null and QueueBinding does nothing.
  if (identifier == nullptr)
    identifier = attributes.GetValue("action_id");
  QueueConnection<DataModel::Objects::IConstAction>(connector, identifier,
                                                    m_context.GetSkinUI().GetModel().GetNotFoundAction());
}

} // namespace Tessel::SkinEngine
