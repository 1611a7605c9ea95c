#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::DataModel::GUIWidgets {
class CGUICurveAxisRuler;
} // namespace Tessel::DataModel::GUIWidgets

namespace Tessel::SkinEngine {

// The curve and surface viewer elements: XY_CURVES_GRAPH, CURVE_GRID,
// CURVE_X_SCALE, CURVE_Y_SCALE and SURFACE_COLORMAP_2D_PLOT.
//
// Threads: the GUI thread, which builds skins.
class CSkinUICurveViewerElements
{
public:
  explicit CSkinUICurveViewerElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUICurveViewerElements(const CSkinUICurveViewerElements&) = delete;
  CSkinUICurveViewerElements& operator=(const CSkinUICurveViewerElements&) = delete;

  // Curve and surface viewers:
  // light widgets on the model's not-found curve or surface until their
  // read-only bindings resolve, inserted with AddWidget (not
  // mouse-sensitive unless the skin says so) and closed by CloseWidget.
  // "width" and "height" size the drawer; an absent one leaves that axis to
  // the layout. Colours default to the element's text colour, pens to
  // solid; switch texts compare exactly. True when the viewer set-ups,
  // every publication and the insertion succeeded; the widget stays in
  // place either way.
  //
  // XY_CURVES_GRAPH: "x_curve_id" and "y_curve_id", the viewer attributes
  // prefixed "x_curve." and "y_curve.", "color", "pen_style",
  // "graph_style" ("curve" joins the points), "anti_alias" (off only for
  // "false") and "positions_count" (1024; a negative one is 0); publishes
  // ".x_extra_pixels", ".y_extra_pixels", ".anti_alias", ".graph_style"
  // and ".positions_count".
  bool OpenXYCurvesGraph(const Containers::IConstNamedAttributes& attributes);
  // CURVE_GRID: "curve_id", its viewer's attributes, origin, main and
  // subdivision colours and pens (the subdivisions in the main colour
  // unless told) and subdivision counts; publishes the extra pixels.
  bool OpenCurveGrid(const Containers::IConstNamedAttributes& attributes);
  // CURVE_XSCALE and CURVE_YSCALE: "curve_id", its viewer's attributes, the
  // labels' value format, "color", the margin and label centring of the
  // ruler's own axis ("h_margin"/"text_h_align" or
  // "v_margin"/"text_v_align") and the element's font.
  bool OpenCurveXScale(const Containers::IConstNamedAttributes& attributes);
  bool OpenCurveYScale(const Containers::IConstNamedAttributes& attributes);
  // SURFACE_COLORMAP_2DPLOT: "surface_id", the "x_", "y_" and "z_" viewer
  // attributes, "low_color" (black), "high_color" (white), "anti_alias"
  // and "sample_rate" (1); publishes the extra pixels.
  bool OpenSurfaceColormap2DPlot(const Containers::IConstNamedAttributes& attributes);

private:
  // Either scale, with the margin and centring attributes of its own axis.
  bool OpenCurveScale(DataModel::GUIWidgets::CGUICurveAxisRuler* ruler,
                      const Containers::IConstNamedAttributes& attributes, const char* marginName,
                      const char* alignName);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
