/*
 * Real light widgets over simple graphics, for tests of drawing and of walks through a widget
 * tree. CTestLightWidget owns its graphics as a member and connects it to CLightWidget for its
 * whole life. The graphics fires its size event on SetSize, while a test fires the redraw event
 * itself. AddTiles builds a grid of widgets that share one counter, so a test can see how many
 * questions a walk asked.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::Testing {

// Fills its whole area with one colour and counts its draws.
class CTestGraphics : public virtual Graphics::I2DGraphics
{
public:
  // The rectangle starts at (0, 0) whatever the widget's position, so the surface has to be
  // shifted by the caller. The region is ignored.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
  {
    ++draws;
    surface.SetFillColor(color);
    surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(), size));
  }
  bool HitTest(const Core::C2DPoint& point) override
  {
    // Right and bottom edges are outside: at width 10, x = 9 hits and x = 10 misses.
    return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
  }
  RedrawEvent& GetRedrawEvent() override { return redraw; }
  bool IsTransparent() override { return transparent; }
  void SetSize(const Core::C2DSize& value) override
  {
    size = value;
    sizeChanged.Notify();
  }
  Core::C2DSize GetSize() const override { return size; }
  Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }

  Core::C2DSize size;
  Graphics::CRGBColor color{255, 0, 0};
  bool transparent = false;
  int draws = 0;
  Core::TArgEventProvider<const Core::C2DRectangle&> redraw;
  Core::CEventProvider sizeChanged;
};

class CTestLightWidget : public GUI::CLightWidget
{
public:
  CTestLightWidget(const Core::C2DRectangle& rectangle, Graphics::CRGBColor color = Graphics::CRGBColor(255, 0, 0))
  {
    // Set through the field, not SetSize, so sizeChanged stays silent; size and colour are in
    // place before the graphics is connected.
    graphics.size = Core::C2DSize(rectangle.width, rectangle.height);
    graphics.color = color;
    SetPosition(Core::C2DPoint(rectangle.x, rectangle.y));
    ConnectGraphics();
  }
  // The graphics member is destroyed before the CLightWidget base, so the connection has to end
  // here, while both still exist.
  ~CTestLightWidget() override { DisconnectGraphics(); }
  Graphics::I2DGraphics* GetGraphics() override { return &graphics; }
  const Graphics::I2DGraphics* GetGraphics() const override { return &graphics; }
  using CLightWidget::GetPositionChangedEvent;
  CRecursiveGraphics& Recursive() { return dynamic_cast<CRecursiveGraphics&>(GetRecursiveGraphics()); }

  CTestGraphics graphics;
};

// Counts how often it is asked whether it is visible: the first question a
// walk over the children puts to each of them.
class CAskedLightWidget : public CTestLightWidget
{
public:
  CAskedLightWidget(const Core::C2DRectangle& rectangle, int& asked, Graphics::CRGBColor color = {255, 0, 0})
    : CTestLightWidget(rectangle, color), m_asked(asked)
  {
  }
  bool IsVisible() const override
  {
    ++m_asked;
    return CTestLightWidget::IsVisible();
  }

private:
  // Refers to the caller's counter, which has to outlive the widget. Being a reference, it can be
  // raised from the const IsVisible.
  int& m_asked;
};

// Tiles of side x side over columns x rows under the parent, in rows, each
// counting into asked.
inline std::vector<std::unique_ptr<CAskedLightWidget>> AddTiles(GUI::ILightWidget& parent, int columns, int rows,
                                                                 int side, int& asked)
{
  std::vector<std::unique_ptr<CAskedLightWidget>> tiles;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
    {
      // With side 10, the tile in column 2, row 1 covers (20, 10, 10, 10) and has the colour (2,
      // 1, 0), so a pixel names its tile while both indexes stay below 256.
      tiles.push_back(std::make_unique<CAskedLightWidget>(
        Core::C2DRectangle(column * side, row * side, side, side), asked,
        Graphics::CRGBColor(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), 0)));
      // The vector owns the tile, not the parent, so the caller keeps the vector for as long as
      // the tiles are needed.
      parent.AddChild(tiles.back().get(), false);
    }
  return tiles;
}

} // namespace Tessel::Testing
