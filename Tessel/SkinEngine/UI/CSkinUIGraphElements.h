#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// The graph and ruler elements: CURVE_GRAPH, GRID, RULER and COLOR_SCALE.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIGraphElements
{
public:
  explicit CSkinUIGraphElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIGraphElements(const CSkinUIGraphElements&) = delete;
  CSkinUIGraphElements& operator=(const CSkinUIGraphElements&) = delete;

  // Graphs and scales: light widgets on
  // the model's not-found curve or parameter info until their bindings
  // resolve, drawn in the inherited text colour unless "color" says
  // otherwise, inserted with AddWidget (not mouse-sensitive unless the skin
  // says so) and closed by CloseWidget. "width" and "height" size the
  // drawer; an absent one leaves that axis to the layout. True when the
  // set-up, every publication and the insertion succeeded; the widget
  // stays in place either way.
  //
  // CURVE_GRAPH: "curve_id" read-only, the x and y viewer attributes,
  // "pen_style", "graph_style" ("bargraph" draws bars), "anti_alias" (off
  // only for "false") and "sample_rate"; publishes ".x_extra_pixels",
  // ".y_extra_pixels" and ".anti_alias".
  bool OpenCurveGraph(const Containers::IConstNamedAttributes& attributes);
  // GRID: each axis bound and configured by its "x_"/"y_" attributes when
  // its identifier is present, else its lines switched off (a warning when
  // both are absent); origin, main and subdivision colours and pens (the
  // subdivisions in the main colour unless told) and subdivision counts;
  // publishes ".x_extra_pixels" and ".y_extra_pixels".
  bool OpenGrid(const Containers::IConstNamedAttributes& attributes);
  // RULER: "param_info_id", the viewer attributes and the labels' value
  // format; margin and label centring from the pair of its orientation
  // ("h_margin"/"text_h_align" or "v_margin"/"text_v_align", the margin
  // defaulting to "margin"); the labels in the current font fix its height
  // unless "height" is given, and the layout never stretches it.
  bool OpenRuler(const Containers::IConstNamedAttributes& attributes);
  // COLOR_SCALE: "param_info_id", the viewer attributes, "low_color"
  // (black) and "high_color" (white), "orientation".
  bool OpenColorScale(const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
