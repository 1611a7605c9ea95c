#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "gui/OpenGL/C3DObjectBase.h"
#include "gui/cocoa/OSXRuntime.h"
#include "gui/native/OpenGL/CGUI3DObjectViewer.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine {
namespace {

using GUI::OpenGL::CGUI3DObjectViewer;

// The last object of a scene: reads back what the scene drew before it,
// from the frame being drawn (a window snapshot may not hold GL content).
class CReadBack : public GUI::OpenGL::C3DObjectBase
{
public:
  void DrawObject() override
  {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }

  // The pixels of the grid's light grey, whose lines are smoothed: grey at
  // partial coverage, on the black of the cleared view.
  std::vector<int> GridPixels() const
  {
    std::vector<int> found;
    for (int i = 0; i < width * height; ++i)
    {
      const unsigned char* p = &pixels[static_cast<size_t>(i) * 4];
      if (p[0] >= 60 && std::abs(p[0] - p[1]) <= 4 && std::abs(p[0] - p[2]) <= 4)
        found.push_back(i);
    }
    return found;
  }

  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
};

class View3DInASkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  // The skin, 200 x 150: the content in a column, loaded without faults,
  // with a model whose parameter gives a grid three lines an axis.
  void Build(const std::string& content)
  {
    const bool loaded = LoadSkinText(R"(<SKIN width="200" height="150"><COLUMN>)" + content +
                                     R"(</COLUMN><MODEL><PARAM id="axis" min="0" max="1"/></MODEL></SKIN>)");
    for (const Testing::CShownAlert& alert : TakeAlerts())
      ADD_FAILURE() << alert.title << ": " << alert.text;
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(RunUntilDrawn());
  }

  // The skin's 3D viewer: the view carrying the GL widget's link.
  static CGUI3DObjectViewer* FindViewer(NSView* view)
  {
    if (view == nil)
      return nullptr;
    if (void* widget = GUI::OSXRuntime::GetPointerVariable(view, "m_COpenGLWidgetBaseMember"))
      return dynamic_cast<CGUI3DObjectViewer*>(static_cast<GUI::OpenGL::COpenGLWidgetBase*>(widget));
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
      if (CGUI3DObjectViewer* found = FindViewer([subviews objectAtIndex:i]))
        return found;
    return nullptr;
  }

  // The viewer found, with a read-back at the end of its scene.
  CGUI3DObjectViewer* Viewer()
  {
    CGUI3DObjectViewer* viewer = FindViewer(SkinView());
    if (viewer != nullptr && m_readBack == nullptr)
    {
      m_readBack = new CReadBack();
      viewer->GetRoot().AddChild(m_readBack);
    }
    return viewer;
  }

  // The grid's pixels in a frame drawn now.
  std::vector<int> Drawn(CGUI3DObjectViewer& viewer)
  {
    [reinterpret_cast<NSView*>(viewer.GetNativeView()) display];
    return m_readBack->GridPixels();
  }

  // Owned by the scene.
  CReadBack* m_readBack = nullptr;
};

TEST_F(View3DInASkinWindowTest, AGridInAViewIsDrawnAndTheDriversTextsArePublished)
{
  Build(R"(<VIEW_3D id="v" width="100" height="80"><GRID_3D x_param_info_id="axis.info" y_param_info_id="axis.info"
                z_param_info_id="axis.info" x_positions_count="3" y_positions_count="3" z_positions_count="3"/></VIEW_3D>
           <TEXT string_id="v.vendor"/><TEXT string_id="v.renderer"/><TEXT string_id="v.version"/>)");
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetSize(), Core::C2DSize(100, 80));
  EXPECT_GT(Drawn(*viewer).size(), 50u) << "the grid's lines";
  EXPECT_EQ(m_readBack->width, viewer->GetSize().width);
  EXPECT_EQ(m_readBack->height, viewer->GetSize().height);

  for (const char* name : {"v.vendor", "v.renderer", "v.version"})
  {
    auto* text = Find<IConstStringObject>(name);
    ASSERT_NE(text, nullptr) << name;
    EXPECT_NE(std::string(text->GetValue()), "") << name;
  }
}

TEST_F(View3DInASkinWindowTest, TheObjectsOfACollectionsItemsLeaveTheSceneWithTheirItems)
{
  Build(R"(<INVISIBLE_PARAM_BUTTON param_id="c.count" width="1" height="1"/><VIEW_3D width="100" height="80">
             <COLLECTION id="c" count="1"><GRID_3D x_param_info_id="axis.info" y_param_info_id="axis.info"
               z_param_info_id="axis.info" x_positions_count="3" y_positions_count="3" z_positions_count="3">
               <XY_CURVES_3D/></GRID_3D><COLOR_SURFACE_3D opacity="0.5"/></COLLECTION></VIEW_3D>)");
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_GT(Drawn(*viewer).size(), 50u) << "the item's grid";
  for (int count : {3, 0, 2, 0})
  {
    SCOPED_TRACE(count);
    Set("c.count", static_cast<float>(count));
    // The read-back stays last, after the objects of new items.
    viewer->GetRoot().RemoveChild(m_readBack);
    viewer->GetRoot().AddChild(m_readBack);
    const std::vector<int> grid = Drawn(*viewer);
    if (count == 0)
      EXPECT_TRUE(grid.empty()) << "the items' grids went with them";
    else
      EXPECT_GT(grid.size(), 50u);
  }
  Set("c.count", 2);
  EXPECT_TRUE(TakeAlerts().empty());
  // Unloaded with items in the scene.
  CloseView();
}

TEST_F(View3DInASkinWindowTest, WritingTheViewpointThroughTheModelTurnsThePictureAndNoNumberBreaksIt)
{
  Build(R"(<VIEW_3D id="v" persistent_viewpoint="true" width="100" height="80"><GRID_3D x_param_info_id="axis.info" y_param_info_id="axis.info"
                z_param_info_id="axis.info" x_positions_count="3" y_positions_count="3" z_positions_count="3"/></VIEW_3D>
           <PARAM_TEXT param_id="v.x_ratio"/>)");
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  const std::vector<int> facing = Drawn(*viewer);
  ASSERT_FALSE(facing.empty());

  Set("v.transform.rx", 60.0f);
  EXPECT_NEAR(viewer->GetRotationX(), 60.0f, 1e-3);
  const std::vector<int> turned = Drawn(*viewer);
  EXPECT_FALSE(turned.empty());
  EXPECT_NE(turned, facing);

  // What no view can show is drawn without fault; the next good values
  // bring the picture back.
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {std::nanf(""), inf, -inf, 1e30f})
  {
    SCOPED_TRACE(bad);
    for (const char* name : {"v.transform.rx", "v.transform.tz", "v.x_ratio"})
      Set(name, bad);
    Drawn(*viewer);
  }
  Set("v.transform.rx", 0.0f);
  Set("v.transform.tz", -2.0f);
  Set("v.x_ratio", 1.0f);
  EXPECT_EQ(Drawn(*viewer), facing);
}

TEST_F(View3DInASkinWindowTest, APersistentViewpointComesBackTurnedWithTheSavedState)
{
  const std::string skin =
    R"(<VIEW_3D id="v" persistent_viewpoint="true" width="100" height="80"><GRID_3D x_param_info_id="axis.info" y_param_info_id="axis.info"
                z_param_info_id="axis.info" x_positions_count="3" y_positions_count="3" z_positions_count="3"/></VIEW_3D>)";
  Build(skin);
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  const std::vector<int> facing = Drawn(*viewer);
  Set("v.transform.ry", 45.0f);
  Set("v.transform.tz", -3.0f);
  const std::vector<int> turned = Drawn(*viewer);
  ASSERT_NE(turned, facing);

  Serialization::CMemDataObject project;
  ASSERT_TRUE(SkinWindow().Serialize(project));
  CloseView();
  m_readBack = nullptr;
  ASSERT_TRUE(NewSkinWindow().DeSerialize(project));
  Build(skin);
  EXPECT_EQ(Value("v.transform.ry"), 45.0f);
  EXPECT_EQ(Value("v.transform.tz"), -3.0f);
  viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_NEAR(viewer->GetRotationY(), 45.0f, 1e-3);
  EXPECT_EQ(Drawn(*viewer), turned);
}

} // namespace
} // namespace Tessel::SkinEngine
