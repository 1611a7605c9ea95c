#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::GUI::OpenGL {
class CGUI3DObjectViewer;
} // namespace Tessel::GUI::OpenGL

namespace Tessel::SkinEngine {

// The 3D elements: VIEW_3D, the 3D viewer, and the objects it shows (GRID_3D,
// XY_CURVES_3D, COLOR_SURFACE_3D).
//
// Threads: the GUI thread, which builds skins.
class CSkinUI3DElements
{
public:
  explicit CSkinUI3DElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUI3DElements(const CSkinUI3DElements&) = delete;
  CSkinUI3DElements& operator=(const CSkinUI3DElements&) = delete;

  // The 3D view and its objects.
  //
  // VIEW_3D: an OpenGL view over an empty scene that the 3D elements it
  // nests hang on; "x_ratio", "y_ratio", "z_ratio" (1), the default
  // viewpoint "transform.tx", ".ty" (0), ".tz" (-2) and ".rx", ".ry", ".rz"
  // in degrees (0), "width" and "height" (absent: 0 and left to the
  // layout). With an "id" it publishes the ratios, the viewpoint (its drags
  // are gestures of the skin; with "persistent_viewpoint" "true" it is kept
  // with the skin's state) and the driver's "vendor", "renderer" and
  // "version". Refused, with an error, inside another view: its close then
  // pops only its text style.
  bool OpenView3D(const Containers::IConstNamedAttributes& attributes);
  // GRID_3D, XY_CURVES_3D and COLOR_SURFACE_3D: an object under the current
  // 3D parent, itself the parent of the objects it nests, closed by
  // Close3DObject; refused, with an error, outside a view. GRID_3D: three
  // axes of "x_", "y_", "z_" parameter infos and viewer attributes.
  bool OpenGrid3D(const Containers::IConstNamedAttributes& attributes);
  // "x_curve_id" and "y_curve_id" read-only, their viewers' attributes
  // under "x_curve." and "y_curve.", "color" (the text colour) and
  // "positions_count" (1024), published as ".positions_count".
  bool OpenXYCurves3D(const Containers::IConstNamedAttributes& attributes);
  // "surface_id" read-only, the viewer's axes, "low_color" (black),
  // "high_color" (white) and "draw_style", published.
  bool OpenColorSurface3D(const Containers::IConstNamedAttributes& attributes);
  // "opacity" (1, as read), "visible" and the position "x_position",
  // "y_position", "z_position" (0); "opacity" and "visible" published, both
  // tried.
  bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Containers::IConstNamedAttributes& attributes);

private:
  // With an "id": the view's ratios, viewpoint and driver texts published
  // under it; false when one the skin refers to could not be.
  bool PublishView(GUI::OpenGL::CGUI3DObjectViewer& view, const Containers::IConstNamedAttributes& attributes,
                   const char* id);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
