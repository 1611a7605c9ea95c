/*
 * Opens and closes the skin's 3D elements directly on the handler with hand-made attributes, then
 * checks the viewer, grid, curves or surface that came of it. OpenView and Open leave their
 * element open, because an open view or object is the parent of what is opened next; the tests
 * call the matching close themselves. Model parameters are looked up by "id.property", and a name
 * has to be referred to before the element opens to be published, the persistent viewpoint apart.
 * One test also runs both nesting faults through a whole parse, to show that the parser recovers.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "gui/OpenGL/C3DColorSurface.h"
#include "gui/OpenGL/C3DGrid.h"
#include "gui/OpenGL/C3DXYZCurves.h"
#include "gui/native/OpenGL/CGUI3DObjectViewer.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/Tessel/SkinEngine/UI/CHostedHandlerRig.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::SkinEngine {
namespace {

using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using GUI::OpenGL::CGUI3DObjectViewer;
using Testing::Attributes;
using Testing::Messages;
using Tessel::Testing::CFunctionCommand;

// The 3D elements opened and closed one by one, as the parser runs them,
// in a host as a skin window gives it.
class CSkinUI3DElementsTest : public ::testing::Test, protected Testing::CHostedHandlerRig
{
protected:
  // Opens a VIEW_3D and answers its viewer; the element stays open.
  CGUI3DObjectViewer* OpenView(const Containers::CNamedAttributes& attributes, bool* result = nullptr)
  {
    // The result and the viewer are answered apart, since a view whose id is taken returns false
    // here and still becomes the current parent.
    const bool opened = rig.handler.OpenView3D(attributes);
    if (result != nullptr)
      *result = opened;
    // Null if the current parent is not a 3D viewer, so callers assert on it before use.
    return dynamic_cast<CGUI3DObjectViewer*>(rig.handler.GetCurrentParent().first);
  }

  // Opens a 3D object element in a view of its own and answers the object.
  template <typename Object>
  Object* Open(bool (CSkinUIElementsHandler::*open)(const Containers::IConstNamedAttributes&),
               const Containers::CNamedAttributes& attributes, bool* result = nullptr)
  {
    // A view is opened only when nothing 3D is open. A second Open before Close3DObject therefore
    // nests the new object in the first one, and an Open after that close goes into the view
    // already there.
    if (rig.handler.GetCurrent3DParent() == nullptr)
      OpenView(Attributes({}));
    const bool opened = (rig.handler.*open)(attributes);
    if (result != nullptr)
      *result = opened;
    // An open object is the current 3D parent, which is how it is found here. The cast gives null
    // when the parent is of another class than the one asked for.
    return dynamic_cast<Object*>(rig.handler.GetCurrent3DParent());
  }
};

// Each case is opened, moved, reset and closed on the same handler, so a case also shows that the
// one before it left no 3D parent behind.
TEST_F(CSkinUI3DElementsTest, AViewTakesItsRatiosViewpointInDegreesAndSizeFromItsAttributes)
{
  struct SCase
  {
    Containers::CNamedAttributes attributes;
    float ratios[3];
    // In x, y, z order, as are the ratios and the rotation.
    float translation[3];
    // In degrees, the unit of the attributes and of the viewer's getters.
    float rotation[3];
    // An absent or negative side is expected as 0: height "-7" gives {0, 0}.
    Core::C2DSize size;
  };
  // Bad values fall back one by one and do not spoil their neighbours. In the third case "1e999"
  // is too large for a float, so the y translation is 0, and "far" leaves z at -2, while the width
  // of 300 beside them is still read.
  const SCase cases[] = {
    // The scene stands in front of the eye by default.
    {Attributes({}), {1, 1, 1}, {0, 0, -2}, {0, 0, 0}, {0, 0}},
    {Attributes({{"x_ratio", "0.5"}, {"y_ratio", "0.25"}, {"z_ratio", "2"}, {"transform.tx", "1.5"},
                 {"transform.ty", "-1"}, {"transform.tz", "-5"}, {"transform.rx", "90"}, {"transform.ry", "-45"},
                 {"transform.rz", "180"}, {"width", "120"}, {"height", "80"}}),
     {0.5f, 0.25f, 2}, {1.5f, -1, -5}, {90, -45, 180}, {120, 80}},
    // What is no number, or no finite one, takes the default.
    {Attributes({{"x_ratio", "wide"}, {"y_ratio", "nan"}, {"z_ratio", "inf"}, {"transform.tz", "far"},
                 {"transform.rx", "-nan"}, {"transform.ty", "1e999"}, {"width", "300"}}),
     {1, 1, 1}, {0, 0, -2}, {0, 0, 0}, {300, 0}},
    {Attributes({{"height", "-7"}}), {1, 1, 1}, {0, 0, -2}, {0, 0, 0}, {0, 0}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(Testing::Describe(c.attributes));
    bool opened = false;
    CGUI3DObjectViewer* view = OpenView(c.attributes, &opened);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(opened);
    EXPECT_EQ(view->GetXRatio(), c.ratios[0]);
    EXPECT_EQ(view->GetYRatio(), c.ratios[1]);
    EXPECT_EQ(view->GetZRatio(), c.ratios[2]);
    EXPECT_EQ(view->GetTranslationX(), c.translation[0]);
    EXPECT_EQ(view->GetTranslationY(), c.translation[1]);
    EXPECT_EQ(view->GetTranslationZ(), c.translation[2]);
    // Compared with a tolerance because the viewer holds radians: 90 degrees becomes about 1.5708
    // and may not come back as exactly 90. Ratios and translations are not converted and are
    // compared exactly.
    EXPECT_NEAR(view->GetRotationX(), c.rotation[0], 1e-4);
    EXPECT_NEAR(view->GetRotationY(), c.rotation[1], 1e-4);
    EXPECT_NEAR(view->GetRotationZ(), c.rotation[2], 1e-4);
    EXPECT_EQ(view->GetSize(), c.size);
    // The default view is the one a right click brings back.
    view->SetRotationX(10.0f);
    // Neither 10 degrees nor -9 is the starting value of any case, so the checks below pass only
    // if ResetView restores them.
    view->SetTranslationZ(-9.0f);
    view->ResetView();
    EXPECT_NEAR(view->GetRotationX(), c.rotation[0], 1e-4);
    EXPECT_EQ(view->GetTranslationZ(), c.translation[2]);
    // Without this close the next case's view would stand within this one and be refused.
    EXPECT_TRUE(rig.handler.CloseView3D());
    EXPECT_EQ(rig.handler.GetCurrent3DParent(), nullptr);
  }
}

// Walks through a view without an id, one with an empty id, a named one, and a second one with the
// same name. The order matters: the gesture count has to be still 0 when the named view is
// dragged.
TEST_F(CSkinUI3DElementsTest, AViewPublishesWhatIsReferredToAndItsDragsAreGesturesOnlyWithAnId)
{
  int gestures = 0;
  CFunctionCommand counter([&gestures] { ++gestures; });
  // The counter is a local while the skin belongs to the fixture and outlives it, so the listener
  // is taken off again at the end of the test.
  rig.skin.GetCaptureBeginEvent().AddListener(&counter);

  // Only some of the view's properties are referred to. The ry and rz rotations, for example, are
  // left out, so the exact set compared further down also shows that a property nobody refers to
  // is not published.
  for (const char* name : {"v.x_ratio", "v.transform.rx", "v.transform.tz", "v.vendor", "v.renderer"})
    Refer(name);
  // Without an id: nothing, and its drags are no gesture of the skin.
  CGUI3DObjectViewer* anonymous = OpenView(Attributes({{"transform.rx", "90"}}));
  ASSERT_NE(anonymous, nullptr);
  rig.handler.CloseView3D();
  // The viewer is used after its element was closed: the close ends the nesting, not the widget.
  anonymous->GetCapture().BeginCapture();
  anonymous->GetCapture().EndCapture();
  EXPECT_EQ(gestures, 0);
  EXPECT_TRUE(Identifiers().empty());
  // An empty id counts as no id: no gesture reaches the skin and no name such as ".x_ratio"
  // appears.
  CGUI3DObjectViewer* empty = OpenView(Attributes({{"id", ""}}));
  rig.handler.CloseView3D();
  empty->GetCapture().BeginCapture();
  EXPECT_EQ(gestures, 0);
  EXPECT_TRUE(Identifiers().empty());

  bool opened = false;
  CGUI3DObjectViewer* view = OpenView(Attributes({{"id", "v"}, {"transform.rx", "90"}, {"x_ratio", "0.5"}}), &opened);
  ASSERT_NE(view, nullptr);
  rig.handler.CloseView3D();
  EXPECT_TRUE(opened);
  EXPECT_EQ(Identifiers(), (std::set<std::string>{"v.x_ratio", "v.transform.rx", "v.transform.tz", "v.vendor",
                                                  "v.renderer"}));

  // In degrees, over the viewer's radians.
  IParamObject* rx = Param("v.transform.rx");
  ASSERT_NE(rx, nullptr);
  // The parameter shows the attribute's 90 degrees, and its default is that same value and not 0,
  // in line with what ResetView goes back to.
  EXPECT_NEAR(rx->GetValue(), 90.0f, 1e-4);
  EXPECT_EQ(rx->GetInfo().GetMin(), -180.0f);
  EXPECT_EQ(rx->GetInfo().GetMax(), 180.0f);
  EXPECT_NEAR(rx->GetInfo().GetDefault(), 90.0f, 1e-4);
  EXPECT_EQ(rx->GetInfo().GetType(), 2) << "real";
  // The binding is checked both ways: a write to the parameter turns the view, and below a turn of
  // the view raises the parameter's change event exactly once.
  rx->SetValue(-30.0f);
  EXPECT_NEAR(view->GetRotationX(), -30.0f, 1e-4);
  int changes = 0;
  CFunctionCommand changed([&changes] { ++changes; });
  rx->GetValueChangedEvent().AddListener(&changed);
  view->SetRotationX(45.0f);
  EXPECT_EQ(changes, 1);
  EXPECT_NEAR(rx->GetValue(), 45.0f, 1e-4);
  rx->GetValueChangedEvent().RemoveListener(&changed);

  IParamObject* tz = Param("v.transform.tz");
  ASSERT_NE(tz, nullptr);
  // No transform.tz was given, so this is the default that puts the scene in front of the eye; it
  // lies within the published range of -20 to 0.
  EXPECT_EQ(tz->GetValue(), -2.0f);
  EXPECT_EQ(tz->GetInfo().GetMin(), -20.0f);
  EXPECT_EQ(tz->GetInfo().GetMax(), 0.0f);
  IParamObject* ratio = Param("v.x_ratio");
  ASSERT_NE(ratio, nullptr);
  EXPECT_EQ(ratio->GetValue(), 0.5f);
  EXPECT_EQ(ratio->GetInfo().GetMax(), 1.0f);
  ratio->SetValue(0.75f);
  EXPECT_EQ(view->GetXRatio(), 0.75f);

  // A drag: one gesture of the skin, and a capture of the viewpoint.
  int captures = 0;
  CFunctionCommand captured([&captures] { ++captures; });
  rx->GetCaptureBeginEvent().AddListener(&captured);
  // One BeginCapture on the viewer has to reach two listeners, the skin's and the parameter's,
  // once each. The parameter stays captured until EndCapture, not just for the length of the
  // event.
  view->GetCapture().BeginCapture();
  EXPECT_EQ(gestures, 1);
  EXPECT_EQ(captures, 1);
  EXPECT_TRUE(rx->IsCaptured());
  view->GetCapture().EndCapture();
  EXPECT_FALSE(rx->IsCaptured());
  rx->GetCaptureBeginEvent().RemoveListener(&captured);
  rig.skin.GetCaptureBeginEvent().RemoveListener(&counter);

  // The driver's texts exist before the first draw, empty.
  auto* vendor =
    FindObjectById<IConstStringObject>(rig.skin.GetModel().GetObjects(), "v.vendor", false);
  // The text is published when the element opens, so a binding can find it before there is
  // anything to show.
  ASSERT_NE(vendor, nullptr);
  EXPECT_STREQ(vendor->GetValue(), "");

  // A name already taken: refused, the view in place all the same.
  CGUI3DObjectViewer* twin = OpenView(Attributes({{"id", "v"}}), &opened);
  // Closed like a view that succeeded, since the refused name does not undo the opening.
  rig.handler.CloseView3D();
  EXPECT_NE(twin, nullptr);
  EXPECT_FALSE(opened);
}

// Nothing is referred to by hand here, so the six names come from persistent_viewpoint alone. The
// ratios are no part of the viewpoint and stay out of the set.
TEST_F(CSkinUI3DElementsTest, APersistentViewpointDeclaresAndPublishesItsSixTransforms)
{
  const Containers::CNamedAttributes attributes = Attributes({{"id", "v"}, {"persistent_viewpoint", "true"}});
  EXPECT_TRUE(rig.handler.PreParseView3D(attributes));
  // Neither without an id nor with another word.
  EXPECT_TRUE(rig.handler.PreParseView3D(Attributes({{"id", ""}, {"persistent_viewpoint", "true"}})));
  // The word is matched exactly: "True" is not "true". Ignoring it is no fault, so the pre-parse
  // still returns true.
  EXPECT_TRUE(rig.handler.PreParseView3D(Attributes({{"id", "w"}, {"persistent_viewpoint", "True"}})));
  ASSERT_NE(OpenView(attributes), nullptr);
  rig.handler.CloseView3D();
  OpenView(Attributes({{"id", "w"}, {"persistent_viewpoint", "True"}}));
  rig.handler.CloseView3D();
  EXPECT_EQ(Identifiers(), (std::set<std::string>{"v.transform.tx", "v.transform.ty", "v.transform.tz",
                                                  "v.transform.rx", "v.transform.ry", "v.transform.rz"}));
}

// The parser closes an element even when its open was refused, so each refusal here is followed by
// its close and a check of what is current afterwards.
TEST_F(CSkinUI3DElementsTest, NestingIsRefusedWithItsMessageAndEveryCloseStaysBalanced)
{
  // A 3D object outside any view.
  rig.log.Clear();
  for (auto open : {&CSkinUIElementsHandler::OpenGrid3D, &CSkinUIElementsHandler::OpenXYCurves3D,
                    &CSkinUIElementsHandler::OpenColorSurface3D})
  {
    // The refused object has an id, which must not be published; the check after the loop covers
    // all three.
    EXPECT_FALSE((rig.handler.*open)(Attributes({{"id", "lost"}})));
    EXPECT_TRUE(rig.handler.Close3DObject());
    EXPECT_EQ(rig.handler.GetCurrent3DParent(), nullptr);
  }
  // One message for each of the three open members, none added by the closes.
  EXPECT_EQ(Messages(rig.log), std::vector<std::string>(3, "E: Cannot create 3D Object outside of a 3D Viewer"));
  EXPECT_TRUE(Identifiers().empty());

  // A view within a view: refused; its close leaves the outer view's scene,
  // parent and text style in place.
  rig.log.Clear();
  CGUI3DObjectViewer* outer = OpenView(Attributes({{"text_color", "#102030"}}));
  ASSERT_NE(outer, nullptr);
  // Kept to compare with after the inner view is closed. A view's root object is the parent its 3D
  // children are given.
  GUI::OpenGL::I3DObject* scene = rig.handler.GetCurrent3DParent();
  EXPECT_EQ(scene, &outer->GetRoot());
  Layout::IGroupLayoutCell* cell = rig.handler.GetCurrentContainer();
  EXPECT_FALSE(rig.handler.OpenView3D(Attributes({{"id", "inner"}, {"text_color", "#FF0000"}})));
  // The refused view still pushes its text style, so its close has one to pop. If only one of the
  // two happened, the outer view's colour would be wrong from here on.
  EXPECT_EQ(rig.handler.GetCurrentTextColor(), Core::CRGBColor(255, 0, 0));
  EXPECT_TRUE(rig.handler.CloseView3D());
  EXPECT_EQ(Messages(rig.log), std::vector<std::string>{"E: Cannot instantiate a 3D viewer within another"});
  EXPECT_EQ(rig.handler.GetCurrent3DParent(), scene);
  EXPECT_EQ(rig.handler.GetCurrentParent().first, outer);
  EXPECT_EQ(rig.handler.GetCurrentContainer(), cell);
  // The outer colour #102030 is back, which shows that the inner close popped one style and not
  // two.
  EXPECT_EQ(rig.handler.GetCurrentTextColor(), Core::CRGBColor(0x10, 0x20, 0x30));
  EXPECT_TRUE(rig.handler.CloseView3D());
  EXPECT_EQ(rig.handler.GetCurrent3DParent(), nullptr);
  EXPECT_EQ(rig.handler.GetCurrentParent().first, nullptr);
  // The second close takes everything back to the fixture's own root container, with no native
  // parent.
  EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);

  // A parse with both faults fails; what follows is built.
  rig.log.Clear();
  // The first GRID_3D gives the first message and the inner VIEW_3D the second. The GRID_3D within
  // that refused view adds none, as a 3D parent is still open there, and neither does the view
  // that follows.
  EXPECT_FALSE(rig.Parse(R"(<CELL><GRID_3D/><VIEW_3D><VIEW_3D><GRID_3D/></VIEW_3D></VIEW_3D>
                             <VIEW_3D id="after"/></CELL>)"));
  EXPECT_EQ(Messages(rig.log), (std::vector<std::string>{"E: Cannot create 3D Object outside of a 3D Viewer",
                                                         "E: Cannot instantiate a 3D viewer within another"}));
  EXPECT_EQ(rig.handler.GetCurrent3DParent(), nullptr);
}

// The same view serves both grids: Open finds it still open after the first grid is closed. The
// ids referred to include the axes' zooms, to show that they too wait for an id.
TEST_F(CSkinUI3DElementsTest, ObjectsTakeTheirCommonAttributesAsReadAndPublishOnlyWithAnId)
{
  for (const char* name : {"g.opacity", "g.visible", "c.positions_count", "s.draw_style", "c.x_curve.orientation",
                           "s.x_zoom", "g.z_zoom"})
    Refer(name);
  bool result = false;
  C3DGrid* grid = Open<C3DGrid>(&CSkinUIElementsHandler::OpenGrid3D,
                                Attributes({{"opacity", "2.5"}, {"visible", "false"}, {"x_position", "1"}}), &result);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(result);
  // The value is kept as read and not limited to the 0 to 1 range that the parameter declares;
  // further down the parameter reports the same 2.5.
  EXPECT_EQ(grid->GetOpacity(), 2.5f);
  EXPECT_FALSE(grid->IsVisible());
  rig.handler.Close3DObject();
  EXPECT_TRUE(Identifiers().empty()) << "no id, nothing published, the axes' properties included";

  grid = Open<C3DGrid>(&CSkinUIElementsHandler::OpenGrid3D,
                       Attributes({{"id", "g"}, {"opacity", "2.5"}, {"visible", "no"}, {"z_zoom", "3"}}), &result);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(result);
  // "false" hid the first grid, but "no" is not that word and leaves this one visible.
  EXPECT_TRUE(grid->IsVisible());
  IParamObject* opacity = Param("g.opacity");
  IParamObject* visible = Param("g.visible");
  ASSERT_NE(opacity, nullptr);
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(opacity->GetValue(), 2.5f);
  EXPECT_EQ(opacity->GetInfo().GetMin(), 0.0f);
  EXPECT_EQ(opacity->GetInfo().GetMax(), 1.0f);
  visible->SetValue(0.0f);
  EXPECT_FALSE(grid->IsVisible());
  visible->SetValue(1.0f);
  ASSERT_NE(Param("g.z_zoom"), nullptr);
  EXPECT_EQ(Param("g.z_zoom")->GetValue(), 3.0f);
  EXPECT_EQ(grid->GetZConfig().GetZoom(), 3.0f);

  // A surface nested in the grid is the grid's child: its changes rise
  // through the grid.
  C3DColorSurface* surface =
    Open<C3DColorSurface>(&CSkinUIElementsHandler::OpenColorSurface3D, Attributes({{"id", "s"}}), &result);
  // The grid was not closed, so Open made the surface within it and not directly in the view. The
  // two closes that follow are the surface's and then the grid's.
  ASSERT_NE(surface, nullptr);
  rig.handler.Close3DObject();
  rig.handler.Close3DObject();
  int changes = 0;
  CFunctionCommand changed([&changes] { ++changes; });
  grid->GetChangedEvent().AddListener(&changed);
  // A surface without a draw_style starts as solid, so wireframe is a real change and the grid's
  // listener hears of it once.
  surface->SetDrawStyle(DataModel::GUIWidgets::k3DDrawWireframe);
  EXPECT_EQ(changes, 1);
  grid->GetChangedEvent().RemoveListener(&changed);
  rig.handler.CloseView3D();
  EXPECT_EQ(rig.handler.GetCurrent3DParent(), nullptr);
}

TEST_F(CSkinUI3DElementsTest, CurvesTakeTheTextColourAnd1024PositionsUnlessTold)
{
  Refer("c.positions_count");
  Refer("c.x_curve.orientation");
  Refer("c.y_curve.orientation");
  // Pushed before the curves open, as the colour is taken at that moment. The style stays in force
  // for the second curves too, whose own "color" has to win over it.
  rig.handler.PushTextStyle(Attributes({{"text_color", "#405060"}}));
  C3DXYZCurves* curves =
    Open<C3DXYZCurves>(&CSkinUIElementsHandler::OpenXYCurves3D, Attributes({{"id", "c"}, {"orientation", "vertical"}}));
  ASSERT_NE(curves, nullptr);
  EXPECT_EQ(curves->GetColor(), Graphics::CRGBColor(0x40, 0x50, 0x60));
  EXPECT_EQ(curves->GetPositionsCount(), 1024);
  // One "orientation" on the element sets both curves, and each publishes it under its own prefix,
  // x_curve or y_curve.
  EXPECT_TRUE(curves->GetXCurveViewer().IsVertical());
  EXPECT_TRUE(curves->GetYCurveViewer().IsVertical());
  IParamObject* count = Param("c.positions_count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetValue(), 1024.0f);
  // A float cannot hold 2147483647, the largest 32-bit int; the nearest one is 2147483648, so that
  // is what a limit of this size reads as.
  EXPECT_EQ(count->GetInfo().GetMax(), 2147483648.0f);
  count->SetValue(64.0f);
  EXPECT_EQ(curves->GetPositionsCount(), 64);
  ASSERT_NE(Param("c.x_curve.orientation"), nullptr);
  ASSERT_NE(Param("c.y_curve.orientation"), nullptr);
  rig.handler.Close3DObject();

  curves = Open<C3DXYZCurves>(&CSkinUIElementsHandler::OpenXYCurves3D,
                              Attributes({{"color", "#0A0B0C"}, {"positions_count", "16"},
                                          {"x_curve.x_zoom", "2"}, {"y_curve.y_offset", "0.5"}}));
  ASSERT_NE(curves, nullptr);
  EXPECT_EQ(curves->GetColor(), Graphics::CRGBColor(10, 11, 12));
  EXPECT_EQ(curves->GetPositionsCount(), 16);
  // A prefixed attribute reaches only the curve it names: the zoom goes to the x curve and the
  // offset to the y curve.
  EXPECT_EQ(curves->GetXCurveViewer().GetXConfig().GetZoom(), 2.0f);
  EXPECT_EQ(curves->GetYCurveViewer().GetYConfig().GetOffset(), 0.5f);
  EXPECT_FALSE(curves->GetXCurveViewer().IsVertical());
  rig.handler.Close3DObject();
}

// The view stays open through the loop and takes one surface for each case.
TEST_F(CSkinUI3DElementsTest, ASurfacesDrawStyleIsReadFromItsTextAndPublishedAsWireframeOrSolid)
{
  struct SCase
  {
    const char* text;
    // 0 is points, 1 wireframe and 2 solid. The match is exact, so "Points" falls back to solid
    // just as an absent attribute does.
    int style;
  } cases[] = {{"points", 0}, {"wireframe", 1}, {"solid", 2}, {"Points", 2}, {nullptr, 2}};
  int index = 0;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(absent)");
    // Each surface has an id of its own, s0 to s4, because the earlier ones keep their names and a
    // repeated one would be refused.
    const std::string id = "s" + std::to_string(index++);
    Refer((id + ".draw_style").c_str());
    Containers::CNamedAttributes attributes = Attributes({{"id", id.c_str()}, {"low_color", "#010203"}});
    // Left out altogether for the null case, so that absence is tested and not an empty text.
    if (c.text != nullptr)
      attributes.SetValue("draw_style", c.text);
    C3DColorSurface* surface = Open<C3DColorSurface>(&CSkinUIElementsHandler::OpenColorSurface3D, attributes);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetDrawStyle(), c.style);
    IParamObject* style = Param((id + ".draw_style").c_str());
    ASSERT_NE(style, nullptr);
    // For "points" the parameter reads 0, below its published minimum of 1: the style is reported
    // as it is, though the parameter's range offers just the other two.
    EXPECT_EQ(style->GetValue(), static_cast<float>(c.style));
    EXPECT_EQ(style->GetInfo().GetMin(), 1.0f);
    EXPECT_EQ(style->GetInfo().GetMax(), 2.0f);
    EXPECT_EQ(Testing::Shown(style->GetInfo(), 1.0f), "wireframe");
    EXPECT_EQ(Testing::Shown(style->GetInfo(), 2.0f), "solid");
    style->SetValue(1.0f);
    EXPECT_EQ(surface->GetDrawStyle(), DataModel::GUIWidgets::k3DDrawWireframe);
    // Closed so that the next surface becomes a child of the view and not of this one.
    rig.handler.Close3DObject();
  }
}

} // namespace
} // namespace Tessel::SkinEngine
