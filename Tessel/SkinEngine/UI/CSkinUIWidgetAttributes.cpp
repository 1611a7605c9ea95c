/*
 * Turns the attributes of a skin element into settings of widgets, parameter controls and viewers,
 * and publishes their live properties as parameters of the skin model. Native and light widgets
 * share the same base, enabled, opacity and publishing steps and differ in how buffering is read.
 * Controls, meters, curves and surfaces go through one configuration routine, run once for each
 * axis with its own attribute prefix. Settings come before publishing, because a published
 * property takes its starting value from the object as it is at that moment.
 */
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/SPropertyInfo.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "binding/GUI/WidgetPropertyWrappers.h"
#include "binding/ViewerPropertyWrappers.h"
#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Controls/ICurveViewer.h"
#include "datamodel/Controls/IParamViewer.h"
#include "datamodel/Controls/IParamViewerConfig.h"
#include "datamodel/Controls/ISurfaceViewer.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "gui/GUI/CCursor.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IWidget.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
namespace Published = DataModel::PublishedProperties;

// The off-screen types of a native widget.
constexpr int kOffscreenNone = 0;
constexpr int kOffscreenCard = 1;
constexpr int kOffscreenDefault = 2;

// Above normal (1), invalidations are gathered into deferred updates.
constexpr int kNormalRefreshPriority = 1;

constexpr int kDefaultFineRatio = 10;
// Upper end of the published zoom range when "max_zoom" is not given.
constexpr float kDefaultMaxZoom = 10.0f;

// A switch attribute that is on unless it says "false".
bool IsNotFalse(const IConstNamedAttributes& attributes, const char* name)
{
  return !Containers::IsAttributeEqual(attributes, name, "false");
}

// An absent attribute gives false here, which a plain negated comparison would not.
// ReadOffscreenType relies on this to keep the chosen type when no buffering attribute is written.
bool IsPresentAndNot(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
  return attributes.GetValue(name) != nullptr && !Containers::IsAttributeEqual(attributes, name, text);
}

// "card", "none", anything else the default; a buffering attribute present
// and not "true" turns it off.
int ReadOffscreenType(const IConstNamedAttributes& attributes)
{
  int type = kOffscreenDefault;
  if (Containers::IsAttributeEqual(attributes, "offscreen_type", "card"))
    type = kOffscreenCard;
  else if (Containers::IsAttributeEqual(attributes, "offscreen_type", "none"))
    type = kOffscreenNone;
  // Tested last, so buffering overrides "offscreen_type": "card" with "buffered" set to "false"
  // ends as none. The reverse does not hold: "none" with "buffered" set to "true" stays none,
  // since "true" only refrains from changing the type.
  if (IsPresentAndNot(attributes, "anti_flicker", "true") || IsPresentAndNot(attributes, "buffered", "true"))
    type = kOffscreenNone;
  return type;
}

// "opacity" as a fraction, or in percent when it holds a '%'; within 0 and
// 1. A text that is no number gives the reader's default, fully opaque; so
// does "nan", which no widget can show.
void ApplyOpacity(GUI::IObject& object, const IConstNamedAttributes& attributes)
{
  // An absent or empty "opacity" leaves the object's alpha as it is. Otherwise "50%" is read as 50
  // and scaled to 0.5, while "50" without the sign is taken as a fraction and limited to 1. The
  // percent default of 100 scales to the same 1.0 as the plain default.
  const char* text = attributes.GetValue("opacity");
  if (text == nullptr || *text == 0)
    return;
  float opacity = std::strchr(text, '%') != nullptr ? Containers::GetFloatAttribute(attributes, "opacity",
                                                                                    100.0f) * 0.01f
                                                    : Containers::GetFloatAttribute(attributes, "opacity", 1.0f);
  // This must come before the limits below: every comparison with NaN is false, so NaN would pass
  // through both of them unchanged.
  if (std::isnan(opacity))
    opacity = 1.0f;
  object.SetAlpha(opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity));
}

} // namespace

void CSkinUIWidgetAttributes::ApplyWidgetBaseAttributes(GUI::IWidgetBase& widget,
                                                        const IConstNamedAttributes& attributes)
{
  // The widget keeps a copy.
  if (const std::unique_ptr<GUI::CCursor> cursor{m_context.GetImageLoader().LoadCursorAttribute(attributes)})
    widget.SetCursor(cursor.get());
  // Presence is tested first because IsNotFalse is also true for an absent attribute. Without the
  // test, an element that does not mention "visible" would force its widget visible, and the same
  // goes for the keyboard focus below.
  if (attributes.GetValue("visible") != nullptr)
    widget.SetVisible(IsNotFalse(attributes, "visible"));
  if (attributes.GetValue("auto_focus") != nullptr)
    widget.SetWantsKeyboardFocus(IsNotFalse(attributes, "auto_focus"));
}

void CSkinUIWidgetAttributes::ApplyEnabledAndOpacity(GUI::IWidgetBase& widget,
                                                     const IConstNamedAttributes& attributes)
{
  // A refused "enabled" leaves the widget's set-up successful.
  m_context.GetModelFactory().AddEnabledParam(widget, attributes, nullptr);
  ApplyOpacity(widget, attributes);
}

bool CSkinUIWidgetAttributes::PublishWidgetProperties(GUI::IWidgetBase& widget,
                                                      const IConstNamedAttributes& attributes)
{
  return PublishProperty(m_context, attributes, nullptr, "mouse_over",
                         [&widget](const char* name) {
                           return Published::MakeMouseOverParam(
                             widget, PropertyInfo(name, {kBoolean, 0.0f, 1.0f, 0.0f}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "focus",
                         [&widget](const char* name) {
                           return Published::MakeFocusParam(widget, PropertyInfo(name, {kBoolean, 0.0f, 1.0f, 0.0f}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "opacity", [&widget](const char* name) {
           // The starting value is the widget's alpha right now, so "opacity" has to be applied
           // before this runs. With "opacity" at "50%" the parameter starts at 0.5; in the other
           // order it would start at the alpha the widget had before.
           return Published::MakeOpacityParam(widget, PropertyInfo(name, {kReal, 0.0f, 1.0f, widget.GetAlpha()}));
         });
}

bool CSkinUIWidgetAttributes::ApplyWidgetAttributes(GUI::IWidget& widget, const IConstNamedAttributes& attributes)
{
  ApplyWidgetBaseAttributes(widget, attributes);
  // Set even when no attribute is written, in which case the widget gets the default type.
  widget.SetOffscreenType(ReadOffscreenType(attributes));
  // Deferred updates are only ever switched on here. At normal priority or below, the widget keeps
  // its own setting.
  if (m_context.GetSkinUI().GetRefreshPriority() > kNormalRefreshPriority)
    widget.SetDeferredUpdate(true);
  ApplyEnabledAndOpacity(widget, attributes);
  return PublishWidgetProperties(widget, attributes);
}

bool CSkinUIWidgetAttributes::ApplyLightWidgetAttributes(GUI::ILightWidget& widget,
                                                         const IConstNamedAttributes& attributes)
{
  ApplyWidgetBaseAttributes(widget, attributes);
  ApplyEnabledAndOpacity(widget, attributes);
  // "buffered" wins whenever present; only "true" switches buffering on.
  const char* buffering = attributes.GetValue("buffered") != nullptr ? "buffered" : "anti_flicker";
  // Because one attribute is picked first, "buffered" set to "false" beside "anti_flicker" set to
  // "true" leaves buffering untouched. On a native widget, by contrast, either attribute can turn
  // the off-screen type off.
  if (Containers::IsAttributeEqual(attributes, buffering, "true"))
    widget.SetBuffered(true);
  return PublishWidgetProperties(widget, attributes);
}

bool CSkinUIWidgetAttributes::ApplyParamViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                                                     const IConstNamedAttributes& attributes, const char* prefix)
{
  // -1 marks an absent count, so a written -1 also leaves the viewer's own count in place. The
  // settings below work differently: each is set on every call, and an absent attribute resets it
  // to its default.
  const int count = Containers::GetIntAttribute(attributes, Prefixed(prefix, "positions_count"), -1);
  if (count != -1)
    config.SetPositionsCount(count);
  config.SetResponseCurve(ResponseCurveFromString(attributes, Prefixed(prefix, "response_curve")));
  // The outcome of the reverse parameter seeds the result, so a failure there is reported even
  // when all the properties are published.
  bool result = m_context.GetModelFactory().AddReverseParam(config, attributes, prefix);
  config.SetZoom(Containers::GetFloatAttribute(attributes, Prefixed(prefix, "zoom"), 1.0f));
  config.SetOffset(Containers::GetFloatAttribute(attributes, Prefixed(prefix, "offset"), 0.0f));
  config.SetFixedPositionsCount(IsNotFalse(attributes, Prefixed(prefix, "zoom_positions")));
  config.SetLog(Containers::IsAttributeEqual(attributes, Prefixed(prefix, "scale"), "log"));
  // Published names begin with the element's id, so without one there is nothing to publish, and
  // only the reverse parameter's outcome counts.
  if (GetNonEmptyAttribute(attributes, "id") == nullptr)
    return result;

  // Every property is tried, whatever the others gave.
  result &= PublishProperty(m_context, attributes, prefix, "positions_count", [&config](const char* name) {
    // The effective count is asked of the viewer, not taken from the attribute, which may be
    // absent.
    const float current = static_cast<float>(config.GetEffectivePositionsCount());
    return Published::MakePositionsCountParam(config, PropertyInfo(name, {kInteger, 0.0f, 1.0f, current}));
  });
  // This bounds the published parameter: with "zoom" at 2 and "max_zoom" at 4, it runs from 1 to 4
  // and starts at 2.
  const float maxZoom = Containers::GetFloatAttribute(attributes, Prefixed(prefix, "max_zoom"), kDefaultMaxZoom);
  result &= PublishProperty(m_context, attributes, prefix, "zoom", [&config, maxZoom](const char* name) {
    return Published::MakeZoomParam(config, PropertyInfo(name, {kReal, 1.0f, maxZoom, config.GetZoom()}));
  });
  result &= PublishProperty(m_context, attributes, prefix, "offset", [&config](const char* name) {
    return Published::MakeOffsetParam(config, PropertyInfo(name, {kReal, 0.0f, 1.0f, config.GetOffset()}));
  });
  return result;
}

bool CSkinUIWidgetAttributes::ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                          const IConstNamedAttributes& attributes, const char* prefix)
{
  // Kept in a variable instead of returning early: a refused name in the configuration must not
  // stop the fine ratio, the value and the capture connection from being set up. Both outcomes are
  // joined only at the end.
  const bool configured = ApplyParamViewerConfig(control, attributes, prefix);
  control.SetFineRatio(Containers::GetIntAttribute(attributes, Prefixed(prefix, "fine_ratio"), kDefaultFineRatio));
  const bool published = PublishControlValue(control, attributes, prefix);
  m_context.GetSkinUI().ConnectCaptureObject(&control);
  return configured && published;
}

bool CSkinUIWidgetAttributes::PublishControlValue(DataModel::Controls::CParamControl& control,
                                                  const IConstNamedAttributes& attributes, const char* prefix)
{
  return PublishProperty(m_context, attributes, prefix, "value", [&control](const char* name) {
    // Announced as an integer, as the skin language has always done; the
    // position itself is continuous.
    return Published::MakeControlValueParam(control,
                                            PropertyInfo(name, {kInteger, 0.0f, 1.0f, control.GetPosition()}));
  });
}

bool CSkinUIWidgetAttributes::ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                                         const IConstNamedAttributes& attributes)
{
  // The null prefix means a meter reads plain names such as "zoom". As for a control, a failed
  // configuration does not keep the value from being published.
  const bool configured = ApplyParamViewerConfig(viewer, attributes, nullptr);
  const bool published = PublishProperty(m_context, attributes, nullptr, "value", [&viewer](const char* name) {
    return Published::MakeViewerValueParam(viewer, PropertyInfo(name, {kReal, 0.0f, 1.0f, viewer.GetPosition()}));
  });
  return configured && published;
}

bool CSkinUIWidgetAttributes::ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                                         const IConstNamedAttributes& attributes, const char* prefix)
{
  // Prefixes add up: with prefix "a_", the x axis is configured from "a_x_zoom", "a_x_offset" and
  // so on, and its properties are published under the same prefixed names.
  const bool x = ApplyParamViewerConfig(viewer.GetXConfigMutable(), attributes, Prefixed(prefix, "x_"));
  const bool y = ApplyParamViewerConfig(viewer.GetYConfigMutable(), attributes, Prefixed(prefix, "y_"));
  // Set before publishing, so that IsVertical below gives the orientation just read.
  viewer.SetVertical(Containers::IsAttributeEqual(attributes, "orientation", "vertical"));
  const bool orientation = PublishProperty(m_context, attributes, prefix, "orientation", [&viewer](const char* name) {
    // The value is the index into the list "horizontal;vertical", so 0 is horizontal and 1 is
    // vertical; the two must stay in the same order.
    const float vertical = viewer.IsVertical() ? 1.0f : 0.0f;
    return Published::MakeOrientationParam(
      viewer, PropertyInfo(name, {kBoolean, 0.0f, 1.0f, vertical, nullptr, "horizontal;vertical"}));
  });
  return x && y && orientation;
}

bool CSkinUIWidgetAttributes::ApplySurfaceViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                                        const IConstNamedAttributes& attributes, const char* prefix)
{
  // Each axis has its own variable so that all three are configured. Calls chained with && would
  // leave y and z untouched once x had failed.
  const bool x = ApplyParamViewerConfig(viewer.GetXConfigMutable(), attributes, Prefixed(prefix, "x_"));
  const bool y = ApplyParamViewerConfig(viewer.GetYConfigMutable(), attributes, Prefixed(prefix, "y_"));
  const bool z = ApplyParamViewerConfig(viewer.GetZConfigMutable(), attributes, Prefixed(prefix, "z_"));
  return x && y && z;
}

} // namespace Tessel::SkinEngine
