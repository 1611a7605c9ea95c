// Switches of the objects that model elements build, published as boolean
// parameters of the model under the element's id.

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "binding/TCaptureValueWrapper.h"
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

// Joins the two parts with no separator, so a prefix has to bring its own: "x_" and "enabled" give
// "x_enabled". The same join makes the attribute name that is read and the tail of the published
// name, which keeps the two alike.
Core::CCharString Prefixed(const char* prefix, const char* name)
{
  Core::CCharString text(prefix);
  text.Append(name);
  return text;
}

// id + "." + prefix + suffix.
Core::CCharString PublishedName(const char* id, const char* prefix, const char* suffix)
{
  // With id "eq", prefix "low_" and suffix "enabled" this yields "eq.low_enabled".
  Core::CCharString name(id);
  name.Append(".");
  name.Append(Prefixed(prefix, suffix));
  return name;
}

// The info of a published switch, set in the order the model language
// gives: name, range, labels, default, type.
CParamInfo SwitchInfo(const char* name, const char* labels, bool value)
{
  CParamInfo info;
  info.SetName(name);
  info.SetMin(0.0f);
  info.SetMax(1.0f);
  // The labels are one text split by a semicolon, the off state first, in line with the range: 0
  // is off and 1 is on.
  info.SetValueToText(new DataModel::Objects::CEnumToText(labels, 0), 1);
  // The default is the state the object has when it is published, so callers must apply the
  // attribute before they build the info.
  info.SetDefault(value ? 1.0f : 0.0f);
  info.SetType(kBoolean);
  return info;
}

// A read-write parameter over a bool property of target; a null event
// means that the property tells nobody of its changes.
template <typename Target, typename Getter, typename Setter>
IParamWrapper* MakeSwitch(Target& target, Getter getter, Setter setter, Core::IEventProvider* changed,
                          const CParamInfo& info)
{
  // The wrapper gets the address of target, not a copy, and reads and writes through it; target
  // must stay alive as long as the parameter is in use.
  auto* wrapper = new DataModel::TCaptureValueWrapper<Target, IConstParamInfo, CParamInfo, bool, bool,
                                                      Core::IEventProvider>(&target, getter, setter, nullptr,
                                                                            nullptr, changed, nullptr, nullptr);
  wrapper->GetConfigurableInfo().CopyFrom(info);
  return wrapper;
}

// Folds an empty text into null, so that callers treat an absent id and an empty one alike with a
// single test.
const char* NonEmpty(const char* text)
{
  return text != nullptr && text[0] != '\0' ? text : nullptr;
}

} // namespace

bool CSkinModelFactory::AddEnabledParam(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                                        const char* prefix)
{
  // Enabled is the normal state: an absent attribute or any value other than "false" switches the
  // object on. This runs before the id is looked at, so objects without an id get their state too.
  object.SetEnabled(!Containers::IsAttributeEqual(attributes, Prefixed(prefix, "enabled"), "false"));
  const char* id = NonEmpty(attributes.GetValue("id"));
  if (id == nullptr)
    return true;
  const Core::CCharString name = PublishedName(id, prefix, "enabled");
  // No flags for this name means that no parameter is to be made. That counts as success; false
  // can come only from the model's refusal below.
  const int flags = m_exposure->GetParamExposureFlags(name);
  if (flags == 0)
    return true;
  return m_model->AddDisconnectableParam(
    name,
    MakeSwitch(object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, &object.GetEnabledChangedEvent(),
               SwitchInfo(name, "disabled;enabled", object.IsEnabled())),
    flags, 1);
}

bool CSkinModelFactory::AddReverseParam(DataModel::IReverse& object,
                                        const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  // The test runs the other way round from the enabled switch: reversing needs an explicit "true",
  // and an absent attribute leaves the object unreversed.
  object.SetReverse(Containers::IsAttributeEqual(attributes, Prefixed(prefix, "reverse"), "true"));
  const char* id = NonEmpty(attributes.GetValue("id"));
  if (id == nullptr)
    return true;
  const Core::CCharString name = PublishedName(id, prefix, "reverse");
  const int flags = m_exposure->GetParamExposureFlags(name);
  if (flags == 0)
    return true;
  // IsReverse is read after the attribute was applied above, so reverse="true" publishes a default
  // of 1.
  return m_model->AddDisconnectableParam(
    name,
    MakeSwitch(object, &DataModel::IReverse::IsReverse, &DataModel::IReverse::SetReverse,
               &object.GetReverseChangedEvent(), SwitchInfo(name, "normal;reverse", object.IsReverse())),
    flags, 1);
}

namespace {

// The mode has no change event: the published parameter notifies on every
// write instead.
template <typename Link>
IParamWrapper* MakeModeSwitch(Link& link, const char* name)
{
  // Needs the mode already set on the link, since its current value becomes the default.
  return MakeSwitch(link, &Link::IsDiffMode, &Link::SetDiffMode, nullptr,
                    SwitchInfo(name, "normal;diff", link.IsDiffMode()));
}

} // namespace

// Unlike the two switches above, this only publishes: the "mode" attribute is not read here, and
// the caller must have applied it to the link beforehand.
bool CSkinModelFactory::AddModeParam(DataModel::Objects::CCaptureParamLink& link,
                                     const Containers::IConstNamedAttributes& attributes)
{
  // An empty id still names ".mode".
  const Core::CCharString name = PublishedName(attributes.GetValue("id"), "", "mode");
  const int flags = m_exposure->GetParamExposureFlags(name);
  // The short circuit keeps the wrapper from being allocated when the flags are 0.
  return flags == 0 || m_model->AddDisconnectableParam(name, MakeModeSwitch(link, name), flags, 1);
}

// Same steps as the overload for links; the two types share the template through their equally
// named mode methods.
bool CSkinModelFactory::AddModeParam(DataModel::Objects::CCaptureParamConnection& connection,
                                     const Containers::IConstNamedAttributes& attributes)
{
  const Core::CCharString name = PublishedName(attributes.GetValue("id"), "", "mode");
  const int flags = m_exposure->GetParamExposureFlags(name);
  return flags == 0 || m_model->AddDisconnectableParam(name, MakeModeSwitch(connection, name), flags, 1);
}

} // namespace Tessel::SkinEngine
