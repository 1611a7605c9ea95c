#include "gui/Layout/CWidgetLayoutCell.h"

#include <climits>

#include "gui/Layout/LayoutArithmetic.h"

namespace Tessel::GUI {

namespace {

Core::C2DSize SizeOf(IWidget* widget) { return widget != nullptr ? widget->GetSize() : Core::C2DSize(); }

} // namespace

CWidgetLayoutCell::CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, int layoutType)
  : Layout::CGroupLayoutCell(SizeOf(widget).width, SizeOf(widget).height, 0, 0, 0, Layout::kLayoutVertical),
    m_widget(widget),
    m_innerGroup(0, 0, hMargin, vMargin, spacing, layoutType),
    m_widgetVisible(widget != nullptr && widget->IsVisible())
{
  SetAutoSize(false);
  // The inner group sits on the widget's client area.
  const Core::C2DRectangle client = widget != nullptr ? widget->GetClientRectangle() : Core::C2DRectangle();
  Layout::CLayoutOptions options;
  options.SetHPosition(client.x);
  options.SetVPosition(client.y);
  Layout::CGroupLayoutCell::AddCell(&m_innerGroup, options, 0);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
  // The inner group goes before the outer group's entries are released, and
  // without a layout: the widget may be gone already.
  Layout::CLayoutCell::EnableLayout(false);
  Layout::CGroupLayoutCell::RemoveCell(&m_innerGroup, false);
}

void CWidgetLayoutCell::Clear() { m_innerGroup.Clear(); }

void CWidgetLayoutCell::UpdateSize()
{
  if (m_widget == nullptr)
  {
    Layout::CGroupLayoutCell::UpdateSize();
    return;
  }
  if (!m_fixedSizeSet)
    SetFixedSize(m_widget->GetSize());
  Layout::CGroupLayoutCell::UpdateSize();
  // An automatic axis measures the content; the widget's border (its size
  // beyond the client area) comes on top. Resizing marks the cell dirty, so
  // the next update measures afresh instead of adding the border again.
  const Core::C2DRectangle client = m_widget->GetClientRectangle();
  const Core::C2DSize widgetSize = m_widget->GetSize();
  Core::C2DSize size = GetSize();
  if (IsAutoWidth())
    size.width = Layout::ClampToInt(std::int64_t{widgetSize.width} + size.width - client.width - client.x);
  if (IsAutoHeight())
    size.height = Layout::ClampToInt(std::int64_t{widgetSize.height} + size.height - client.height - client.y);
  SetSize(size);
}

void CWidgetLayoutCell::DoLayout(const Core::C2DRectangle& rectangle)
{
  const Core::C2DPoint origin(rectangle.x, rectangle.y);
  if (m_widget != nullptr)
  {
    m_widget->SetVisible(IsReallyVisible() && m_widgetVisible);
    Core::C2DPoint position = origin;
    if (m_widget->Exists() && m_reference != nullptr)
      position += m_reference->GetPositionInHost();
    if (IWidget* parent = m_widget->GetParent())
    {
      const Core::C2DRectangle client = parent->GetClientRectangle();
      Core::C2DPoint parentOrigin(client.x, client.y);
      parentOrigin.Negate();
      position += parentOrigin;
    }
    m_widget->SetPosition(position);
    m_widget->SetSize(GetSize());
    m_innerGroup.SetSize(m_widget->GetNativeSize());
  }
  Layout::CGroupLayoutCell::DoLayout(Core::C2DRectangle(Core::C2DPoint(), GetSize()));
  SetOrigin(origin);
}

void CWidgetLayoutCell::SetInternalAlignment(const std::pair<int, int>& alignment)
{
  m_innerGroup.SetInternalAlignment(alignment);
}

void CWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
  // A length at either end of int's range is what a number beyond it
  // saturated to: no size, so the widget's own stays. A widget is never
  // less than empty.
  const Core::C2DSize own = SizeOf(m_widget);
  const auto length = [](int wanted, int fallback) {
    if (wanted == INT_MIN || wanted == INT_MAX)
      wanted = fallback;
    return wanted > 0 ? wanted : 0;
  };
  Layout::CGroupLayoutCell::SetFixedSize(Core::C2DSize(length(size.width, own.width), length(size.height, own.height)));
  m_fixedSizeSet = true;
}

Layout::ILayoutOptions* CWidgetLayoutCell::AddCell(Layout::ILayoutCell* child, const Layout::CLayoutOptions& options,
                                                   int owned)
{
  return m_innerGroup.AddCell(child, options, owned);
}

void CWidgetLayoutCell::RemoveChildCell(Layout::ILayoutCell* child) { m_innerGroup.RemoveCell(child, true); }

void CWidgetLayoutCell::SetWidgetVisible(bool visible)
{
  m_widgetVisible = visible;
  if (m_widget != nullptr)
    m_widget->SetVisible(visible && IsReallyVisible());
}

} // namespace Tessel::GUI
