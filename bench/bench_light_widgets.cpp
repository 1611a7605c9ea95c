/*
 * Times drawing a tree of image widgets, a root with a 7 x 7 grid of children, into a 32-bit
 * bitmap. One benchmark draws the tree as built, the other turns on buffering at the root first.
 * Both build the same tree before the loop and draw it through the root's recursive graphics, so
 * their times compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CImageGraphics.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "gui/LightWidgets/CBitmapLightWidget.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DSize;

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 7;
constexpr C2DSize kCell(48, 32);
// 7 x 48 by 7 x 32 gives 336 x 224, so the cells cover the root exactly.
constexpr C2DSize kRootSize(kColumns * kCell.width, kRows * kCell.height);

std::unique_ptr<Graphics::ISharedImage> Picture(const C2DSize& size)
{
  Graphics::CDIBBitmap bitmap(size, 32);
  auto* words = static_cast<std::uint32_t*>(bitmap.GetBits());
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      words[y * size.width + x] = 0xFF000000u | std::uint32_t(x * 7 & 255) << 16 | std::uint32_t(y * 3 & 255) << 8;
  return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(bitmap.CreateImage()));
}

// A light widget showing an image stretched over it, as the skin's image
// widgets do.
std::unique_ptr<GUI::LightWidgets::CBitmapLightWidget> ImageWidget(const Graphics::ISharedImage& image,
                                                                   const C2DSize& size, const C2DPoint& position)
{
  auto widget = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
  widget->GetGraphics()->SetImage(image, nullptr);
  widget->GetGraphics()->SetDrawMode(Graphics::CImageGraphics::kStretched);
  widget->SetSize(size);
  widget->SetPosition(position);
  return widget;
}

// A root and 49 children: 50 light widgets.
struct STree
{
  STree()
    : background(Picture(kRootSize))
    , knob(Picture(kCell))
    , root(ImageWidget(*background, kRootSize, C2DPoint()))
    , target(kRootSize, 32)
    , surface(target.CreateDrawSurface(false))
  {
    // Cells are placed edge to edge: the last, row 6 and column 6, sits at (288, 192) and ends at
    // (336, 224). release() gives up the unique_ptr's ownership as the child is handed to the
    // root.
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        root->AddChild(ImageWidget(*knob, kCell, C2DPoint(column * kCell.width, row * kCell.height)).release(), true);
  }

  // Declaration order matters: the pictures are built before the root that shows them and
  // destroyed after it, and the target likewise encloses the lifetime of its surface.
  std::unique_ptr<Graphics::ISharedImage> background;
  std::unique_ptr<Graphics::ISharedImage> knob;
  std::unique_ptr<GUI::LightWidgets::CBitmapLightWidget> root;
  Graphics::CDIBBitmap target;
  std::unique_ptr<Graphics::IDrawSurface> surface;
};

} // namespace

// Every widget repaints into the surface.
static void BM_LightWidgetTreeUnbuffered(benchmark::State& state)
{
  STree tree;
  for (auto _ : state)
  {
    tree.root->GetRecursiveGraphics().Draw(*tree.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kRows * kColumns + 1));
}
BENCHMARK(BM_LightWidgetTreeUnbuffered);

// A buffered root with nothing invalidated: one copy of its off-screen bitmap.
static void BM_LightWidgetTreeBuffered(benchmark::State& state)
{
  STree tree;
  tree.root->SetBuffered(true);
  for (auto _ : state)
  {
    tree.root->GetRecursiveGraphics().Draw(*tree.surface, nullptr);
    benchmark::ClobberMemory();
  }
  // Counts the 50 widgets shown, not the copies made, so the items per second can be set against
  // the unbuffered run.
  state.SetItemsProcessed(state.iterations() * (kRows * kColumns + 1));
}
BENCHMARK(BM_LightWidgetTreeBuffered);
