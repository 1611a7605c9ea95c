#pragma once

#include "binding/PublishedPropertyWrappers.h"
#include "gui/GUI/IObject.h"
#include "gui/GUI/IWidgetBase.h"

// The properties that every widget publishes, as parameters over the live
// widget described by a copy of info. The caller owns the wrapper; the
// widget must outlive it or be disconnected from it first.
namespace Tessel::DataModel::PublishedProperties {

// Whether the mouse is over the widget; follows its mouse-over event.
inline ConstParamWrapper* MakeMouseOverParam(GUI::IWidgetBase& widget, const Objects::CParamInfo& info)
{
  return MakeConstParam<bool>(widget, &GUI::IWidgetBase::IsMouseOver, &widget.GetMouseOverChangedEvent(), info);
}

// The keyboard focus: writing non-zero takes it, zero gives it up.
inline ParamWrapper* MakeFocusParam(GUI::IObject& object, const Objects::CParamInfo& info)
{
  return MakeParam<bool>(object, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, &object.GetFocusChangedEvent(),
                         info);
}

// The opacity, passed on as written: the widget limits it.
inline ParamWrapper* MakeOpacityParam(GUI::IObject& object, const Objects::CParamInfo& info)
{
  return MakeParam<float>(object, &GUI::IObject::GetAlpha, &GUI::IObject::SetAlpha, &object.GetAlphaChangedEvent(),
                          info);
}

} // namespace Tessel::DataModel::PublishedProperties
