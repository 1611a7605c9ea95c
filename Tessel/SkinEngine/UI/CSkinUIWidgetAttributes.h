#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::DataModel::Controls {
class CParamControl;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Tessel::DataModel::Controls

namespace Tessel::GUI {
class IWidgetBase;
} // namespace Tessel::GUI

namespace Tessel::SkinEngine {

// The attributes every widget shares (position, visibility, enabled state,
// opacity, published properties), and the set-up of parameter controls and
// viewers.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIWidgetAttributes
{
public:
  explicit CSkinUIWidgetAttributes(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIWidgetAttributes(const CSkinUIWidgetAttributes&) = delete;
  CSkinUIWidgetAttributes& operator=(const CSkinUIWidgetAttributes&) = delete;

  // Set-ups shared by the widget elements.
  // Each applies its attributes, then publishes the object's properties as
  // parameters of the skin model named "<id>." + prefix + property, each
  // only when something refers to that name. True when nothing had to be
  // published or the model took everything; false when it refused a name.
  // The widget set-ups stop publishing at the first refusal; the viewer
  // configuration tries all its properties. The objects must outlive the
  // skin model or be disconnected with it.
  //
  // A native widget: cursor, "visible", "auto_focus", the off-screen type
  // ("offscreen_type", then "anti_flicker" or "buffered" other than "true"
  // for none), deferred updates above the normal refresh priority,
  // "enabled", "opacity" (a '%' reads percent), then mouse_over, focus and
  // opacity.
  bool ApplyWidgetAttributes(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes);
  // The same for a light widget, whose buffering is switched on by
  // "buffered" (or, without it, "anti_flicker") being "true".
  bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);
  // Positions count, response curve, reverse, zoom, offset, zoom positions
  // and scale, every attribute read with the prefix (null for none); then
  // positions_count, zoom (up to "max_zoom") and offset.
  bool ApplyParamViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                              const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The configuration, the fine ratio and the value; the skin UI follows
  // the control's gestures from now on.
  bool ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                   const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The control's position as prefix + "value"; capturing it is the
  // control's own gesture.
  bool PublishControlValue(DataModel::Controls::CParamControl& control,
                           const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // A meter's viewer: its configuration and its position, read-only.
  bool ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                  const Containers::IConstNamedAttributes& attributes);
  // The x and y configurations (prefix + "x_", prefix + "y_") and the
  // orientation, whose attribute takes no prefix.
  bool ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                  const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The x, y and z configurations.
  bool ApplySurfaceViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                 const Containers::IConstNamedAttributes& attributes, const char* prefix);

private:
  // What native and light widgets share: cursor, "visible", "auto_focus";
  // then "enabled" and "opacity"; then mouse_over, focus and opacity
  // published.
  void ApplyWidgetBaseAttributes(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
  void ApplyEnabledAndOpacity(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
  bool PublishWidgetProperties(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
