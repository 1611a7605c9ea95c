/*
 * Paints a text source and keeps the drawer's size in step with it. The constructor subscribes to
 * the source, and each change of text requests a repaint and then measures again. A new font or
 * format takes the same two steps, while colours only repaint. Measuring goes through the shared
 * MeasureText function, and its result changes the size on the automatic axes alone.
 */
#include "graphics/CTextDrawer.h"

#include "graphics/DrawSurfaceFunctions.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IFont.h"
#include "graphics/SystemFonts.h"

namespace Tessel::Graphics {

namespace {

// Listening changes nothing of the value: the source is followed through its
// read-only face.
Core::IEventProvider& ChangedEvent(const Core::TIConstValue<const char*>& text)
{
  return const_cast<Core::TIConstValue<const char*>&>(text).GetValueChangedEvent();
}

} // namespace

CTextDrawer::CTextDrawer(const Core::TIConstValue<const char*>& text)
  : m_text(text)
  , m_font(GetDefaultFont().Clone())
{
  ChangedEvent(m_text).AddListener(m_listener);
  UpdateAutoSize();
}

CTextDrawer::~CTextDrawer()
{
  // Unsubscribes first, so no change of text can measure with the deleted font.
  ChangedEvent(m_text).RemoveListener(&m_listener);
  delete m_font;
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* /*update*/)
{
  const Core::C2DRectangle area(Core::C2DPoint(), GetSize());
  surface.SaveState();
  surface.SetColor(m_textColor);
  surface.SetTransparentBackground(m_transparent);
  // The font is not covered by SaveState and stays set on the surface afterwards.
  surface.SetFont(*m_font);
  if (!m_transparent)
  {
    // Serves both the area and the box that opaque text fills behind itself.
    surface.SetFillColor(m_backgroundColor);
    surface.FillRectangle(area);
  }
  surface.DrawTextInRect(m_text.GetValue(), area, m_format);
  surface.RestoreState();
}

void CTextDrawer::SetFont(const IFont& font)
{
  // Cloned before the delete, because the argument may be the drawer's own font from GetFont.
  IFont* clone = font.Clone();
  delete m_font;
  m_font = clone;
  RequestRedraw();
  UpdateAutoSize();
}

void CTextDrawer::SetTextFormat(const CTextFormat& format)
{
  m_format = format;
  RequestRedraw();
  UpdateAutoSize();
}

void CTextDrawer::SetTextColor(const CRGBColor& color)
{
  SetAndRedraw(m_textColor, color);
}

void CTextDrawer::SetBackgroundColor(const CRGBColor& color)
{
  SetAndRedraw(m_backgroundColor, color);
}

void CTextDrawer::SetTransparent(bool transparent)
{
  SetAndRedraw(m_transparent, transparent);
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
  if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
    return;
  m_autoWidth = autoWidth;
  m_autoHeight = autoHeight;
  UpdateAutoSize();
}

Core::C2DSize CTextDrawer::MeasureText(int width, IDrawSurface* surface) const
{
  return Graphics::MeasureText(m_text.GetValue(), m_format, width, m_font, surface);
}

void CTextDrawer::UpdateAutoSize()
{
  if (!m_autoWidth && !m_autoHeight)
    return;
  const Core::C2DSize size = GetSize();
  const Core::C2DSize extent = MeasureText(m_autoWidth ? 0 : size.width, nullptr);
  // With only the height automatic, a size of 100 x 20 and an extent of 80 x 16 give 100 x 16.
  SetSize(Core::C2DSize(m_autoWidth ? extent.width : size.width, m_autoHeight ? extent.height : size.height));
}

void CTextDrawer::OnTextChanged()
{
  RequestRedraw();
  UpdateAutoSize();
}

} // namespace Tessel::Graphics
