/*
 * Declares to the skin model factory the identifiers that widget elements refer to, ahead of the
 * widgets themselves. Most methods only hand a fixed list of attribute names to one helper, which
 * passes them to the factory one at a time. The 3D view is the exception: it makes up its names
 * from its own id and declares them straight to the factory's exposure. Nothing is kept here
 * between calls, and the result is true whatever the attributes hold.
 */
#include "Tessel/SkinEngine/UI/CSkinUIPreParseDeclarations.h"

#include <string>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

namespace Tessel::SkinEngine {

using Containers::IConstNamedAttributes;

bool CSkinUIPreParseDeclarations::DeclareIdAttributes(const IConstNamedAttributes& attributes,
                                                      std::initializer_list<const char*> names)
{
  // The names go out in list order, so the order inside a caller's braces is the order of
  // declaration. The factory gets the whole attribute set with each name and finds the value
  // itself.
  for (const char* name : names)
    m_context.GetModelFactory().DeclareIdAttribute(attributes, name);
  return true;
}

bool CSkinUIPreParseDeclarations::PreParseStringId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"string_id"});
}

bool CSkinUIPreParseDeclarations::PreParseParamId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"param_id"});
}

bool CSkinUIPreParseDeclarations::PreParseParamInfoId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"param_info_id"});
}

bool CSkinUIPreParseDeclarations::PreParseCurveId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"curve_id"});
}

bool CSkinUIPreParseDeclarations::PreParseSurfaceId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"surface_id"});
}

bool CSkinUIPreParseDeclarations::PreParseAction(const IConstNamedAttributes& attributes)
{
  // Both names are passed on; no choice is made between them here.
  return DeclareIdAttributes(attributes, {"action_id", "action"});
}

bool CSkinUIPreParseDeclarations::PreParseXYZPad(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_param_id", "y_param_id", "z_param_id"});
}

bool CSkinUIPreParseDeclarations::PreParseZoomPad(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id",
                                          "x_offset_param_id", "y_offset_param_id"});
}

bool CSkinUIPreParseDeclarations::PreParseGrid(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_param_info_id", "y_param_info_id", "z_param_info_id"});
}

bool CSkinUIPreParseDeclarations::PreParseXYCurves(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_curve_id", "y_curve_id"});
}

bool CSkinUIPreParseDeclarations::PreParseView3D(const IConstNamedAttributes& attributes)
{
  // Without an id there is nothing to build the names from. With id "view" and the flag set, the
  // first name declared is "view.transform.tx" and the last "view.transform.rz".
  const char* id = GetNonEmptyAttribute(attributes, "id");
  if (id == nullptr || !Containers::IsAttributeEqual(attributes, "persistent_viewpoint", "true"))
    return true;
  // The names the view publishes its viewpoint under, so that the skin's
  // state keeps it.
  for (const char* transform : {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry",
                                ".transform.rz"})
    m_context.GetModelFactory().GetExposure().DeclareReference((std::string(id) + transform).c_str());
  return true;
}

} // namespace Tessel::SkinEngine
