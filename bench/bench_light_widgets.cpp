#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CImageGraphics.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/CLightWidget.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DSize;

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 7;
constexpr C2DSize kCell(48, 32);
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

// A light widget showing an image, as the skin's image widgets do.
class CImageLightWidget : public GUI::CLightWidget
{
public:
  CImageLightWidget(const Graphics::ISharedImage& image, const C2DSize& size, const C2DPoint& position)
  {
    m_graphics.SetImage(image, nullptr);
    m_graphics.SetDrawMode(Graphics::CImageGraphics::kStretched);
    m_graphics.SetSize(size);
    SetPosition(position);
    ConnectGraphics();
  }
  ~CImageLightWidget() override { DisconnectGraphics(); }
  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  const Graphics::I2DGraphics* GetGraphics() const override { return &m_graphics; }

private:
  Graphics::CImageGraphics m_graphics;
};

// A root and 49 children: 50 light widgets.
struct STree
{
  STree()
    : background(Picture(kRootSize))
    , knob(Picture(kCell))
    , root(*background, kRootSize, C2DPoint())
    , target(kRootSize, 32)
    , surface(target.CreateDrawSurface(false))
  {
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        root.AddChild(new CImageLightWidget(*knob, kCell, C2DPoint(column * kCell.width, row * kCell.height)), true);
  }

  std::unique_ptr<Graphics::ISharedImage> background;
  std::unique_ptr<Graphics::ISharedImage> knob;
  CImageLightWidget root;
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
    tree.root.GetRecursiveGraphics().Draw(*tree.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kRows * kColumns + 1));
}
BENCHMARK(BM_LightWidgetTreeUnbuffered);

// A buffered root with nothing invalidated: one copy of its off-screen bitmap.
static void BM_LightWidgetTreeBuffered(benchmark::State& state)
{
  STree tree;
  tree.root.SetBuffered(true);
  for (auto _ : state)
  {
    tree.root.GetRecursiveGraphics().Draw(*tree.surface, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kRows * kColumns + 1));
}
BENCHMARK(BM_LightWidgetTreeBuffered);
