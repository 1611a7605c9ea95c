/*
 * Declares to the model factory the ids that user interface elements refer to, without building
 * any widget. Most handlers pass their element's id attribute names to DeclareIdAttributes, which
 * declares them one after another; the 3D view instead composes names from its own id and declares
 * them through the factory's exposure. All of them return true, so none reports a failure to its
 * caller.
 */
#include <string>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"

namespace Tessel::SkinEngine {

using Containers::IConstNamedAttributes;

// The names are those of attributes, not the ids themselves: the model factory gets the attribute
// set along with each name and looks up the value there. Handlers with several ids rely on the
// list order only for the order of declaration.
bool CSkinUIElementsHandler::DeclareIdAttributes(const IConstNamedAttributes& attributes,
                                                 std::initializer_list<const char*> names)
{
  for (const char* name : names)
    m_modelFactory.DeclareIdAttribute(attributes, name);
  return true;
}

bool CSkinUIElementsHandler::PreParseStringId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"string_id"});
}

bool CSkinUIElementsHandler::PreParseParamId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"param_id"});
}

bool CSkinUIElementsHandler::PreParseParamInfoId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"param_info_id"});
}

bool CSkinUIElementsHandler::PreParseCurveId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"curve_id"});
}

bool CSkinUIElementsHandler::PreParseSurfaceId(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"surface_id"});
}

bool CSkinUIElementsHandler::PreParseAction(const IConstNamedAttributes& attributes)
{
  // Two attribute names are tried for an action, and both are declared if the element carries
  // both.
  return DeclareIdAttributes(attributes, {"action_id", "action"});
}

bool CSkinUIElementsHandler::PreParseXYZPad(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_param_id", "y_param_id", "z_param_id"});
}

bool CSkinUIElementsHandler::PreParseZoomPad(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id",
                                          "x_offset_param_id", "y_offset_param_id"});
}

bool CSkinUIElementsHandler::PreParseGrid(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_param_info_id", "y_param_info_id", "z_param_info_id"});
}

bool CSkinUIElementsHandler::PreParseXYCurves(const IConstNamedAttributes& attributes)
{
  return DeclareIdAttributes(attributes, {"x_curve_id", "y_curve_id"});
}

// Works on the view's own id rather than on a reference to another object. With id "view" and
// persistent_viewpoint "true" it declares six names, from "view.transform.tx" to
// "view.transform.rz": three for tx, ty, tz and three for rx, ry, rz.
bool CSkinUIElementsHandler::PreParseView3D(const IConstNamedAttributes& attributes)
{
  const char* id = GetNonEmptyAttribute(attributes, "id");
  // Without an id there is nothing to prefix the names with, and without the exact value "true"
  // the viewpoint is not kept; both cases are normal and succeed.
  if (id == nullptr || !Containers::IsAttributeEqual(attributes, "persistent_viewpoint", "true"))
    return true;
  // The names the view publishes its viewpoint under, so that the skin's
  // state keeps it.
  for (const char* transform : {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry",
                                ".transform.rz"})
    m_modelFactory.GetExposure().DeclareReference((std::string(id) + transform).c_str());
  return true;
}

} // namespace Tessel::SkinEngine
