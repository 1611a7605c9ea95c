/*
 * Tests the pre-parse pass, which reads a skin only to learn which model names it refers to.
 * CPreParseRig swaps the parser's handlers for those of that pass; a test then parses a small skin
 * and asks the model's exposure which names were marked as referenced. Marks stay in the model, so
 * each skin gets a rig of its own. The tests look both for names that should be marked and for
 * names that should not.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"

namespace Tessel::SkinEngine {
namespace {

using Testing::CHandlerRig;

// Every identifier attribute of the skin language.
const std::vector<std::string> kIdAttributes = {
  "string_id",       "param_id",          "param_info_id",     "curve_id",        "surface_id",
  "action_id",       "action",            "x_param_id",        "y_param_id",      "z_param_id",
  "x_zoom_param_id", "y_zoom_param_id",   "x_offset_param_id", "y_offset_param_id", "x_param_info_id",
  "y_param_info_id", "z_param_info_id",   "x_curve_id",        "y_curve_id",
};

// A rig whose parser has the pre-parse pass's handlers only.
class CPreParseRig : public CHandlerRig
{
public:
  CPreParseRig()
  {
    // The reset has to come before the registration, which it would otherwise undo.
    parser.ResetElementHandlers();
    parser.SetRootElementName("SKIN");
    handler.RegisterPreParseHandlers();
  }

  // Asks about the name an attribute holds, not about the attribute. The two coincide only where a
  // test gives an attribute its own name as value.
  bool Referenced(const std::string& name) { return skin.GetModel().GetExposure().IsReferenced(name.c_str()); }
};

TEST(CSkinUIPreParseDeclarationsTest, EachElementDeclaresItsOwnIdentifierAttributesAndNoOther)
{
  const struct
  {
    const char* element;
    // Each name listed must also be in kIdAttributes, since the check below walks that list and
    // would pass over others. An empty list means that the element declares nothing.
    std::vector<std::string> declared;
  } rows[] = {
    {"TEXT", {"string_id"}},
    {"TEXT_FIELD", {"string_id"}},
    {"TEXT_EDIT_BOX", {"string_id"}},
    {"TOOLTIP", {"string_id"}},
    {"IMAGE_PARAM_BUTTON", {"param_id"}},
    {"IMAGE_PARAM_TOGGLE_SWITCH", {"param_id"}},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", {"param_id"}},
    {"IMAGE_PARAM_SLIDER", {"param_id"}},
    {"IMAGE_PARAM_METER", {"param_id"}},
    {"IMAGE_PARAM_LINEAR_METER", {"param_id"}},
    {"IMAGE_PARAM_KNOB", {"param_id"}},
    {"IMAGE_PARAM_MENU_BUTTON", {"param_id"}},
    {"INVISIBLE_PARAM_MENU_BUTTON", {"param_id"}},
    {"PARAM_TEXT", {"param_id"}},
    {"PARAM_TEXT_EDIT_BOX", {"param_id"}},
    {"INVISIBLE_PARAM_BUTTON", {"param_id"}},
    {"PARAM_TEXT_CONTROL", {"param_id"}},
    {"PARAM_TOOLTIP", {"param_id"}},
    {"XYZ_PARAM_SCRATCH_PAD", {"x_param_id", "y_param_id", "z_param_id"}},
    {"XYZ_IMAGE_PARAM_JOYSTICK", {"x_param_id", "y_param_id", "z_param_id"}},
    {"XY_PARAM_PAD", {"x_param_id", "y_param_id", "z_param_id"}},
    {"XY_ZOOM_SELECT_PAD",
     {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"}},
    {"COLOR_SCALE", {"param_info_id"}},
    {"RULER", {"param_info_id"}},
    {"GRID", {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {"GRID_3D", {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {"CURVE_GRAPH", {"curve_id"}},
    {"XY_CURVES_GRAPH", {"x_curve_id", "y_curve_id"}},
    {"XY_CURVES_3D", {"x_curve_id", "y_curve_id"}},
    {"CURVE_GRID", {"curve_id"}},
    {"CURVE_XSCALE", {"curve_id"}},
    {"CURVE_YSCALE", {"curve_id"}},
    {"SURFACE_COLORMAP_2DPLOT", {"surface_id"}},
    {"COLOR_SURFACE_3D", {"surface_id"}},
    {"IMAGE_ACTION_BUTTON", {"action_id", "action"}},
    {"INVISIBLE_ACTION_BUTTON", {"action_id", "action"}},
    {"VIEW_3D", {}},
    {"IMAGE", {}},
    {"IMAGE_GROUP_BOX", {}},
    {"COLUMN", {}},
    {"TABLE", {}},
    {"LOAD_FONT", {}},
  };
  // Each attribute's value is its own name.
  std::string attributes;
  // This makes a marked name tell which attribute was read: if "curve_id" is referenced after the
  // parse, the element has read curve_id.
  for (const std::string& name : kIdAttributes)
    attributes += " " + name + "=\"" + name + "\"";
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.element);
    // A fresh rig for each element, or the names marked by earlier rows would count for this one.
    CPreParseRig rig;
    // Every element gets all the attributes, whether they belong to it or not. Any it does not use
    // must be passed over without failing the parse.
    ASSERT_TRUE(rig.Parse("<SKIN><" + std::string(row.element) + attributes + "/></SKIN>"));
    for (const std::string& name : kIdAttributes)
    {
      const bool expected = std::find(row.declared.begin(), row.declared.end(), name) != row.declared.end();
      // Comparing with expected in both directions catches a forgotten attribute as well as one
      // too many.
      EXPECT_EQ(rig.Referenced(name), expected) << name;
    }
    EXPECT_FALSE(rig.Referenced(""));
  }
}

// The button has action but no action_id, and the pad only the last of its six attributes. A
// missing attribute must not end the reading of those after it.
TEST(CSkinUIPreParseDeclarationsTest, AbsentAttributesDeclareNothingWhileTheOthersOfTheElementStillCount)
{
  CPreParseRig rig;
  ASSERT_TRUE(rig.Parse("<SKIN><IMAGE_ACTION_BUTTON action=\"act\"/><XY_ZOOM_SELECT_PAD y_offset_param_id=\"off\"/>"
                        "<TEXT/><GRID/></SKIN>"));
  EXPECT_TRUE(rig.Referenced("act"));
  EXPECT_TRUE(rig.Referenced("off"));
  // The values here differ from the attribute names, so a handler that declared the name instead
  // of the value would show up.
  for (const std::string& name : kIdAttributes)
    EXPECT_FALSE(rig.Referenced(name)) << name;
}

// The declared names are the view's id followed by each suffix, as in "v.transform.tx". They need
// both a non-empty id and persistent_viewpoint spelled exactly "true"; "TRUE" does not count.
TEST(CSkinUIPreParseDeclarationsTest, APersistentViewpointDeclaresTheViewsSixTransformNames)
{
  const char* const transforms[] = {".transform.tx", ".transform.ty", ".transform.tz",
                                    ".transform.rx", ".transform.ry", ".transform.rz"};
  const struct
  {
    const char* attributes;
    bool declared;
  } rows[] = {
    {"id=\"v\" persistent_viewpoint=\"true\"", true},
    {"id=\"v\"", false},
    {"id=\"v\" persistent_viewpoint=\"TRUE\"", false},
    {"persistent_viewpoint=\"true\"", false},
    {"id=\"\" persistent_viewpoint=\"true\"", false},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.attributes);
    CPreParseRig rig;
    ASSERT_TRUE(rig.Parse(std::string("<SKIN><VIEW_3D ") + row.attributes + "/></SKIN>"));
    for (const char* transform : transforms)
    {
      EXPECT_EQ(rig.Referenced(std::string("v") + transform), row.declared) << transform;
      // The bare suffix is what a missing or empty id would produce if it were joined regardless.
      EXPECT_FALSE(rig.Referenced(transform));
    }
    // The id only serves as a prefix and is not itself a reference.
    EXPECT_FALSE(rig.Referenced("v"));
  }
}

} // namespace
} // namespace Tessel::SkinEngine
