#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/CLightWidget.h"
#include "tests/gui/GUI/CRecordingHost.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/GUI/RectangleTesting.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::CLightWidget;
using Tessel::Testing::CTestLightWidget;

namespace {

// Records the rectangles it is asked to redraw and counts whole redraws.
class CWholeRedrawHost : public Tessel::Testing::CRecordingHost
{
public:
  CWholeRedrawHost() : CRecordingHost(C2DSize(200, 100)) {}
  void Invalidate() override { ++wholeRedraws; }
  int wholeRedraws = 0;
};

// A hosted root holding a buffered row of 100 knobs of 8 x 8, as a skin
// builds one, which then moves every knob and tears the row down.
struct SKnobRowTree
{
  explicit SKnobRowTree(CWholeRedrawHost& host)
  {
    root.SetHost(&host, nullptr);
    row = new CTestLightWidget(C2DRectangle(0, 10, 200, 8));
    row->SetBuffered(true);
    root.AddChild(row, true);
  }
  void Build()
  {
    for (int i = 0; i < 100; ++i)
    {
      auto* knob = new CTestLightWidget(C2DRectangle(0, 0, 8, 8));
      row->AddChild(knob, true);
      knob->SetPosition(C2DPoint(2 * i, 0));
      knobs.push_back(knob);
    }
  }
  void TearDown()
  {
    for (CTestLightWidget* knob : knobs)
      delete knob;
    knobs.clear();
  }

  CTestLightWidget root{C2DRectangle(0, 0, 200, 100)};
  CTestLightWidget* row = nullptr;
  std::vector<CTestLightWidget*> knobs;
};

void DrawTree(CLightWidget& widget)
{
  Graphics::CDIBBitmap bitmap(C2DSize(200, 100), 32);
  const std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(false));
  widget.GetRecursiveGraphics().Draw(*surface, nullptr);
}

} // namespace

TEST(CInvalidationHold, BuildingOrTearingDownATreeAsksItsHostForOneWholeRedraw)
{
  for (const bool held : {false, true})
  {
    SCOPED_TRACE(held ? "held" : "not held");
    CWholeRedrawHost host;
    SKnobRowTree tree(host);
    host.invalidated.clear();
    for (void (SKnobRowTree::*step)() : {&SKnobRowTree::Build, &SKnobRowTree::TearDown})
    {
      DrawTree(tree.root);
      const int rowDraws = tree.row->graphics.draws;
      host.wholeRedraws = 0;
      {
        std::unique_ptr<CLightWidget::CInvalidationHold> hold;
        if (held)
          hold = std::make_unique<CLightWidget::CInvalidationHold>();
        (tree.*step)();
        EXPECT_EQ(host.wholeRedraws, 0);
      }
      if (held)
      {
        EXPECT_TRUE(host.invalidated.empty());
        EXPECT_EQ(host.wholeRedraws, 1);
      }
      else
      {
        // A few requests per knob, each walking up the tree.
        EXPECT_GE(host.invalidated.size(), 100u);
        EXPECT_EQ(host.wholeRedraws, 0);
      }
      host.invalidated.clear();
      // The buffered row's kept pixels went stale either way.
      DrawTree(tree.root);
      EXPECT_EQ(tree.row->graphics.draws, rowDraws + 1);
    }
  }
}

TEST(CInvalidationHold, OnlyTheLastHoldAsksAndAHostItsRootLeftIsNotAsked)
{
  CWholeRedrawHost host;
  SKnobRowTree tree(host);
  auto leaving = std::make_unique<CWholeRedrawHost>();
  CTestLightWidget other(C2DRectangle(0, 0, 10, 10));
  other.SetHost(leaving.get(), nullptr);
  // A hidden widget's invalidation stops at it: nothing to redraw.
  CWholeRedrawHost hiddenHost;
  CTestLightWidget hidden(C2DRectangle(0, 0, 10, 10));
  hidden.SetHost(&hiddenHost, nullptr);
  hidden.SetVisible(false);
  host.invalidated.clear();
  {
    const CLightWidget::CInvalidationHold outer;
    {
      const CLightWidget::CInvalidationHold inner;
      tree.Build();
      other.Invalidate();
      hidden.Invalidate();
    }
    EXPECT_EQ(host.wholeRedraws, 0);
    EXPECT_TRUE(CLightWidget::CInvalidationHold::IsHeld());
    // The host goes with its tree: it must not be asked at the end.
    other.SetHost(nullptr, nullptr);
    leaving.reset();
  }
  EXPECT_FALSE(CLightWidget::CInvalidationHold::IsHeld());
  EXPECT_EQ(host.wholeRedraws, 1);
  EXPECT_EQ(hiddenHost.wholeRedraws, 0);
  EXPECT_TRUE(host.invalidated.empty());
  // Invalidations go straight to the host again.
  tree.row->Invalidate();
  EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{C2DRectangle(0, 10, 200, 8)}));
  tree.TearDown();
}
