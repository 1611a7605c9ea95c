#pragma once

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/IConstNamedAttributes.h"

// The publication of an element's property as a skin model parameter,
// shared by the element families.
//
// Threads: the GUI thread, which builds skins.
namespace Tessel::SkinEngine {

// The types of a published property's info.
constexpr int kBoolean = 0;
constexpr int kInteger = 1;
constexpr int kReal = 2;

namespace PublishDetail {

inline bool AddToModel(CSkinModel& model, const char* name, IParamWrapper* wrapper, int flags)
{
  return model.AddDisconnectableParam(name, wrapper, flags, 1);
}

inline bool AddToModel(CSkinModel& model, const char* name, IConstParamWrapper* wrapper, int flags)
{
  return model.AddDisconnectableConstParam(name, wrapper, flags, 1);
}

} // namespace PublishDetail

// Publishes one property of the element "id" as "<id>." + prefix +
// property, only when something refers to that name: make(name) gives the
// wrapper, which the skin model then owns. True when nothing had to be
// published or the model took it.
template <typename Make>
bool PublishProperty(CSkinUIBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                     const char* prefix, const char* property, Make make)
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr)
    return true;
  Core::CCharString name(id);
  name.Append(".");
  name.Append(Prefixed(prefix, property));
  const int flags = context.GetModelFactory().GetExposure().GetParamExposureFlags(name);
  return flags == 0 ||
         PublishDetail::AddToModel(context.GetSkinUI().GetModel(), name, make(static_cast<const char*>(name)), flags);
}

// A graph's ".x_extra_pixels" and ".y_extra_pixels", both tried.
template <typename Drawer, typename Maker>
bool PublishExtraPixels(CSkinUIBuildContext& context, Drawer& drawer,
                        const Containers::IConstNamedAttributes& attributes, Maker xMaker, Maker yMaker)
{
  const bool x = PublishProperty(context, attributes, nullptr, "x_extra_pixels",
                                 [&](const char* name) { return xMaker(drawer, name).release(); });
  const bool y = PublishProperty(context, attributes, nullptr, "y_extra_pixels",
                                 [&](const char* name) { return yMaker(drawer, name).release(); });
  return x && y;
}

} // namespace Tessel::SkinEngine
