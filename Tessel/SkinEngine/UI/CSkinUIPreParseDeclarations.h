#pragma once

#include <initializer_list>

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// The pre-parse of the skin's widget elements: the identifiers they refer
// to are declared, so that the model builds what they use.
//
// Threads: the GUI thread, which builds skins.
class CSkinUIPreParseDeclarations
{
public:
  explicit CSkinUIPreParseDeclarations(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUIPreParseDeclarations(const CSkinUIPreParseDeclarations&) = delete;
  CSkinUIPreParseDeclarations& operator=(const CSkinUIPreParseDeclarations&) = delete;

  // Pre-parse declarations: each
  // declares to the exposure the identifiers its attributes name, in this
  // order, those present only; nothing is built. Always true.
  // "string_id".
  bool PreParseStringId(const Containers::IConstNamedAttributes& attributes);
  // "param_id".
  bool PreParseParamId(const Containers::IConstNamedAttributes& attributes);
  // "param_info_id".
  bool PreParseParamInfoId(const Containers::IConstNamedAttributes& attributes);
  // "curve_id".
  bool PreParseCurveId(const Containers::IConstNamedAttributes& attributes);
  // "surface_id".
  bool PreParseSurfaceId(const Containers::IConstNamedAttributes& attributes);
  // "action_id", then "action".
  bool PreParseAction(const Containers::IConstNamedAttributes& attributes);
  // "x_param_id", "y_param_id", "z_param_id".
  bool PreParseXYZPad(const Containers::IConstNamedAttributes& attributes);
  // "x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id",
  // "x_offset_param_id", "y_offset_param_id".
  bool PreParseZoomPad(const Containers::IConstNamedAttributes& attributes);
  // "x_param_info_id", "y_param_info_id", "z_param_info_id".
  bool PreParseGrid(const Containers::IConstNamedAttributes& attributes);
  // "x_curve_id", "y_curve_id".
  bool PreParseXYCurves(const Containers::IConstNamedAttributes& attributes);
  // With a non-empty "id" and "persistent_viewpoint" "true", the view's six
  // transform parameters: id + ".transform.tx", ".ty", ".tz", ".rx", ".ry"
  // and ".rz".
  bool PreParseView3D(const Containers::IConstNamedAttributes& attributes);

private:
  bool DeclareIdAttributes(const Containers::IConstNamedAttributes& attributes,
                           std::initializer_list<const char*> names);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
