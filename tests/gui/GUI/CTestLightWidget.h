#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::Testing {

// Fills its whole area with one colour and counts its draws.
class CTestGraphics : public virtual Graphics::I2DGraphics
{
public:
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
  {
    ++draws;
    surface.SetFillColor(color);
    surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(), size));
  }
  bool HitTest(const Core::C2DPoint& point) override
  {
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
    graphics.size = Core::C2DSize(rectangle.width, rectangle.height);
    graphics.color = color;
    SetPosition(Core::C2DPoint(rectangle.x, rectangle.y));
    ConnectGraphics();
  }
  ~CTestLightWidget() override { DisconnectGraphics(); }
  Graphics::I2DGraphics* GetGraphics() override { return &graphics; }
  const Graphics::I2DGraphics* GetGraphics() const override { return &graphics; }
  using CLightWidget::GetPositionChangedEvent;
  CRecursiveGraphics& Recursive() { return dynamic_cast<CRecursiveGraphics&>(GetRecursiveGraphics()); }

  CTestGraphics graphics;
};

} // namespace Tessel::Testing
