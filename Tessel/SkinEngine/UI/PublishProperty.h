#pragma once

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/Containers/IConstNamedAttributes.h"

// The publication of an element's property as a skin model parameter,
// shared by the handler's member files.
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

template <typename Make>
bool CSkinUIElementsHandler::PublishProperty(const Containers::IConstNamedAttributes& attributes, const char* prefix,
                                             const char* property, Make make)
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr)
    return true;
  Core::CCharString name(id);
  name.Append(".");
  name.Append(Prefixed(prefix, property));
  const int flags = m_modelFactory.GetExposure().GetParamExposureFlags(name);
  return flags == 0 || PublishDetail::AddToModel(m_skinUI.GetModel(), name, make(static_cast<const char*>(name)), flags);
}

template <typename Drawer, typename Maker>
bool CSkinUIElementsHandler::PublishExtraPixels(Drawer& drawer, const Containers::IConstNamedAttributes& attributes,
                                                Maker xMaker, Maker yMaker)
{
  const bool x = PublishProperty(attributes, nullptr, "x_extra_pixels",
                                 [&](const char* name) { return xMaker(drawer, name).release(); });
  const bool y = PublishProperty(attributes, nullptr, "y_extra_pixels",
                                 [&](const char* name) { return yMaker(drawer, name).release(); });
  return x && y;
}

} // namespace Tessel::SkinEngine
