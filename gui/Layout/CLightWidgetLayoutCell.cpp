/*
 * Lets a light widget follow a layout cell. Size is first read from the widget's graphics and then
 * flows the other way: each DoLayout writes position, size and visibility to the widget before the
 * inner cells are placed. A separate function clips a widget's rectangle against its chain of
 * ancestors.
 */
#include "gui/Layout/CLightWidgetLayoutCell.h"

namespace Tessel::GUI {

namespace {

Core::C2DSize GraphicsSizeOf(ILightWidget* widget)
{
  const Graphics::I2DGraphics* graphics = widget != nullptr ? widget->GetGraphics() : nullptr;
  return graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
}

} // namespace

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing,
                                               int layoutType)
  : Layout::CGroupLayoutCell(GraphicsSizeOf(widget).width, GraphicsSizeOf(widget).height, hMargin, vMargin, spacing,
                             layoutType),
    m_widget(widget),
    m_widgetVisible(widget != nullptr && widget->IsVisible())
{
  SetAutoSize(false);
}

void CLightWidgetLayoutCell::UpdateSize()
{
  // SetFixedSize raises the flag, so the graphics are asked only once and later changes to their
  // size do not feed back into the cell.
  if (!m_fixedSizeSet && m_widget != nullptr)
    SetFixedSize(GraphicsSizeOf(m_widget));
  Layout::CGroupLayoutCell::UpdateSize();
}

void CLightWidgetLayoutCell::DoLayout(const Core::C2DRectangle& rectangle)
{
  const Core::C2DPoint origin(rectangle.x, rectangle.y);
  if (m_widget != nullptr)
  {
    m_widget->SetVisible(IsReallyVisible() && m_widgetVisible);
    m_widget->SetPosition(origin);
    if (Graphics::I2DGraphics* graphics = m_widget->GetGraphics())
      graphics->SetSize(GetSize());
  }
  // The cells added here are placed relative to the light widget.
  Layout::CGroupLayoutCell::DoLayout(Core::C2DRectangle(Core::C2DPoint(), GetSize()));
  // The base class was given a rectangle at (0, 0). The real origin is stored afterwards because
  // UpdateLayout lays out again from it.
  SetOrigin(origin);
}

void CLightWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
  Layout::CGroupLayoutCell::SetFixedSize(size);
  m_fixedSizeSet = true;
}

void CLightWidgetLayoutCell::SetWidgetVisible(bool visible)
{
  m_widgetVisible = visible;
  if (m_widget != nullptr)
    m_widget->SetVisible(visible && IsReallyVisible());
}

Core::C2DRectangle GetLightWidgetVisibleRect(ILightWidget& widget)
{
  Core::C2DRectangle visible(widget.GetPosition(), widget.GetSize());
  for (ILightWidget* ancestor = widget.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
  {
    const Core::C2DRectangle bounds(ancestor->GetPosition(), ancestor->GetSize());
    // Shift into the ancestor's own parent before clipping, as bounds is in those coordinates. A
    // widget at (10, 10) sized 50 by 20, in an ancestor at (100, 0) sized 40 by 100, becomes (110,
    // 10) and is cut to a width of 30.
    visible += Core::C2DPoint(bounds.x, bounds.y);
    visible = visible.Intersection(bounds);
  }
  return visible;
}

} // namespace Tessel::GUI
