/*
 * Publishes on/off properties of built objects as model parameters with the range 0 to 1. The
 * enabled and reverse methods first apply the attribute to the object, then publish; the mode
 * methods only publish. Publishing composes the name, asks the context's exposure whether that
 * name is wanted, and only then makes the wrapper and registers it with the model. The property's
 * value at that moment becomes the parameter's default, so it has to be set beforehand.
 */
#include "Tessel/SkinEngine/CSkinModelPublishedSwitches.h"

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/IReverse.h"
#include "datamodel/Objects/CCaptureParamConnection.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/IEnable.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

constexpr int kBoolean = 0;

// The info of a published switch, set in the order the model language
// gives: name, range, labels, default, type.
CParamInfo SwitchInfo(const char* name, const char* labels, bool value)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(1.0f);
  info.SetValueToText(new DataModel::Objects::CEnumToText(labels, 0), 1);
  // SetState sends a persistent parameter that a state leaves out back to its default, so this
  // decides what such a switch falls back to.
  info.SetDefault(value ? 1.0f : 0.0f);
  info.SetType(kBoolean);
  return info;
}

// A read-write parameter over the bool property of target that getter and
// setter reach, named name; a null event means that the property tells
// nobody of its changes, and the parameter then announces every write.
template <typename Target, typename Getter, typename Setter>
IParamWrapper* MakeSwitch(Target& target, Getter getter, Setter setter, Core::IEventProvider* changed,
                          const char* name, const char* labels)
{
  // The getter is called right here, once, for the default: after enabled="false" it gives false,
  // hence a default of 0.0. Later changes of the property do not alter that default.
  return DataModel::PublishedProperties::MakeParam<bool>(target, getter, setter, changed,
                                                         SwitchInfo(name, labels, (target.*getter)()));
}

// id + "." + prefix + suffix.
Core::CCharString PublishedName(const char* id, const char* prefix, const char* suffix)
{
  // For id "link1", no prefix and suffix "enabled" this gives "link1.enabled"; with prefix "x_" it
  // gives "link1.x_enabled".
  Core::CCharString name(id);
  name.Append(".");
  name.Append(Prefixed(prefix, suffix));
  return name;
}

} // namespace

// Takes a factory instead of a finished parameter, so that no wrapper is built for a name that has
// no exposure flags.
template <typename Make>
bool CSkinModelPublishedSwitches::PublishSwitch(const char* id, const char* prefix, const char* suffix, Make make)
{
  const Core::CCharString name = PublishedName(id, prefix, suffix);
  const int flags = m_context.GetExposure().GetParamExposureFlags(name);
  // Zero flags count as success, and the short circuit then skips both make and the registration.
  // False can therefore come only from AddDisconnectableParam.
  return flags == 0 || m_context.GetModel().AddDisconnectableParam(name, make(name), flags, 1);
}

bool CSkinModelPublishedSwitches::AddEnabledParam(Core::IEnable& object,
                                                  const Containers::IConstNamedAttributes& attributes,
                                                  const char* prefix)
{
  // Done before the id is looked at, so an object without an id is still switched. The comparison
  // favours enabling: an absent attribute or "False" enables.
  object.SetEnabled(!Containers::IsAttributeEqual(attributes, Prefixed(prefix, "enabled"), "false"));
  const char* id = GetNonEmptyAttribute(attributes, "id");
  // The lambda captures the object by reference, which holds because PublishSwitch calls it before
  // returning and does not keep it.
  return id == nullptr || PublishSwitch(id, prefix, "enabled", [&object](const char* name) {
           return MakeSwitch(object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled,
                             &object.GetEnabledChangedEvent(), name, "disabled;enabled");
         });
}

bool CSkinModelPublishedSwitches::AddReverseParam(DataModel::IReverse& object,
                                                  const Containers::IConstNamedAttributes& attributes,
                                                  const char* prefix)
{
  // The comparison runs the other way round from the enabled switch: an absent attribute or "True"
  // leaves the object unreversed.
  object.SetReverse(Containers::IsAttributeEqual(attributes, Prefixed(prefix, "reverse"), "true"));
  const char* id = GetNonEmptyAttribute(attributes, "id");
  return id == nullptr || PublishSwitch(id, prefix, "reverse", [&object](const char* name) {
           return MakeSwitch(object, &DataModel::IReverse::IsReverse, &DataModel::IReverse::SetReverse,
                             &object.GetReverseChangedEvent(), name, "normal;reverse");
         });
}

// The mode has no change event. An empty id still names ".mode".
bool CSkinModelPublishedSwitches::AddModeParam(DataModel::Objects::CCaptureParamLink& link,
                                               const Containers::IConstNamedAttributes& attributes)
{
  // No attribute is read for the mode itself, so the caller has to set it on the link first;
  // otherwise the default would be taken from the earlier mode.
  return PublishSwitch(attributes.GetValue("id"), "", "mode", [&link](const char* name) {
    using Link = DataModel::Objects::CCaptureParamLink;
    return MakeSwitch(link, &Link::IsDiffMode, &Link::SetDiffMode, nullptr, name, "normal;diff");
  });
}

bool CSkinModelPublishedSwitches::AddModeParam(DataModel::Objects::CCaptureParamConnection& connection,
                                               const Containers::IConstNamedAttributes& attributes)
{
  return PublishSwitch(attributes.GetValue("id"), "", "mode", [&connection](const char* name) {
    using Connection = DataModel::Objects::CCaptureParamConnection;
    // With no event to listen to, the parameter announces its own writes, while a direct call of
    // SetDiffMode on the connection goes unannounced.
    return MakeSwitch(connection, &Connection::IsDiffMode, &Connection::SetDiffMode, nullptr, name, "normal;diff");
  });
}

} // namespace Tessel::SkinEngine
