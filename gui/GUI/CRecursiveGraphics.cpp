/*
 * Paints a light widget with its subtree and answers hit tests and size queries for it. Draw sets
 * the clip, then paints directly or, when buffered or below full alpha, through an off-screen
 * bitmap. Both ways end in DrawContent, which paints the widget's own graphics and then calls Draw
 * for the children, so the tree is walked depth first. An invalidation of the owner marks the
 * bitmap stale and is passed on to redraw listeners.
 */
#include <cmath>

#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::GUI {

namespace {

// alpha × 255 rounded half up, saturated to a byte; NaN counts as 0.
std::uint8_t AlphaByte(float alpha)
{
  // For example 0.5 gives 127.5 + 0.5 = 128.
  const double scaled = static_cast<double>(alpha) * 255.0 + 0.5;
  // Written as a negation because NaN fails every comparison; casting it to an integer would be
  // undefined.
  if (!(scaled > 0.0))
    return 0;
  if (scaled >= 255.0)
    return 255;
  return static_cast<std::uint8_t>(scaled);
}

Core::C2DPoint Negated(Core::C2DPoint point)
{
  point.Negate();
  return point;
}

} // namespace

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
  : m_owner(owner), m_invalidatedCommand(this, &CRecursiveGraphics::OnInvalidated)
{
  m_owner.m_invalidatedRect.AddListener(m_invalidatedCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
  // The command is a member, so it must leave the owner's event before it dies; the owner's event
  // must still exist here.
  m_owner.m_invalidatedRect.RemoveListener(&m_invalidatedCommand);
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update)
{
  // Without graphics of its own a widget draws nothing, its children included.
  if (!m_owner.IsVisible() || m_owner.GetGraphics() == nullptr)
    return;
  const Core::C2DSize size = m_owner.GetGraphics()->GetSize();
  std::unique_ptr<Graphics::CSimple2DRegion> built;
  const Graphics::ISimple2DRegion* region = update;
  // A buffered bitmap is reused for later updates of other areas, so it is filled over the whole
  // widget even when the update is small.
  if (update == nullptr || m_buffered)
  {
    built = std::make_unique<Graphics::CSimple2DRegion>(Core::C2DRectangle(Core::C2DPoint(), size));
    region = built.get();
  }
  surface.SaveState();
  surface.ClipToRect(update != nullptr ? update->GetBounds() : built->GetBounds());
  const std::uint8_t alpha = AlphaByte(m_owner.GetAlpha());
  if (!m_buffered && alpha == 255)
    DrawContent(surface, *region);
  else if (size.width > 0 && size.height > 0)
    DrawThroughBitmap(surface, update, *region, alpha);
  surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawThroughBitmap(Graphics::IDrawSurface& surface,
                                                         const Graphics::ISimple2DRegion* given,
                                                         const Graphics::ISimple2DRegion& region, std::uint8_t alpha)
{
  const Core::C2DSize size = m_owner.GetGraphics()->GetSize();
  // A bitmap of the wrong size is dropped here, and its replacement starts out dirty.
  if (m_bitmap != nullptr && m_bitmap->GetSize() != size)
    m_bitmap.reset();
  if (m_bitmap == nullptr)
  {
    m_bitmap = std::make_unique<Graphics::CDIBBitmap>(size, 32);
    m_dirty = true;
  }
  const bool transparent = m_owner.IsTransparent();
  // An unbuffered bitmap is repainted on each draw, since it may hold just the area of an earlier
  // update.
  if (m_dirty || !m_buffered)
  {
    // Transparent content need not cover every pixel, so what an earlier pass left would show
    // through.
    if (transparent)
      m_bitmap->Clear();
    std::unique_ptr<Graphics::IDrawSurface> offscreen(m_bitmap->CreateDrawSurface(false));
    if (offscreen != nullptr)
      DrawContent(*offscreen, region);
    offscreen.reset();
    m_dirty = false;
  }
  Core::C2DRectangle area(Core::C2DPoint(), size);
  // With a 100 × 50 widget and an update of 40 × 40 at (80, 40), the area copied is 20 × 10 at
  // (80, 40). Bitmap and surface both use the widget's coordinates, so one origin serves as source
  // and destination.
  if (given != nullptr)
    area = given->GetIntersectionBounds(area);
  const Core::C2DPoint origin(area.x, area.y);
  const Core::C2DSize extent(area.width, area.height);
  if (transparent)
    surface.DrawBitmapWithAlpha(*m_bitmap, origin, origin, extent, alpha);
  else
    surface.DrawBitmap(*m_bitmap, origin, origin, extent);
}

void CLightWidget::CRecursiveGraphics::DrawContent(Graphics::IDrawSurface& surface,
                                                   const Graphics::ISimple2DRegion& region)
{
  // The widget goes first so that its children appear on top.
  m_owner.GetGraphics()->Draw(surface, &region);
  const auto drawChild = [&](ILightWidget& child) {
    if (!child.IsVisible())
      return;
    const Core::C2DPoint position = child.GetPosition();
    // Most children lie outside a small update: a child outside the
    // region's bounds is passed over before the region is copied for it.
    const Core::C2DRectangle reach =
      region.GetBounds().Intersection(Core::C2DRectangle(position, child.GetSize()));
    if (reach.width <= 0 || reach.height <= 0)
      return;
    std::unique_ptr<Graphics::ISimple2DRegion> clipped(region.Clone());
    // Into the child's coordinates: a 20 × 20 region at (25, 5) and a 50 × 50 child at (30, 10)
    // give (-5, -5), cut to 15 × 15 at (0, 0).
    clipped->Offset(Negated(position));
    clipped->IntersectWith(Core::C2DRectangle(Core::C2DPoint(), child.GetSize()));
    // The bounds may overlap the child while the region's actual shape misses it.
    if (clipped->IsEmpty())
      return;
    surface.Translate(position);
    child.GetRecursiveGraphics().Draw(surface, clipped.get());
    // Undoes the shift, as the next sibling is placed from the same parent origin.
    surface.Translate(Negated(position));
  };
  // With many children, only those the update reaches are asked.
  if (const std::shared_ptr<const CChildGrid> grid = m_owner.GetChildGrid())
    grid->VisitIn(region.GetBounds(), drawChild);
  else
    for (Entry& entry : m_owner.m_children)
      drawChild(*entry.GetObject());
}

bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point)
{
  Graphics::I2DGraphics* graphics = m_owner.GetGraphics();
  if (graphics != nullptr && graphics->HitTest(point))
    return true;
  for (Entry& entry : m_owner.m_children)
  {
    ILightWidget& child = *entry.GetObject();
    // Point minus child position: (40, 25) with a child at (30, 10) becomes (10, 15).
    Core::C2DPoint relative = Negated(child.GetPosition());
    relative += point;
    if (child.GetRecursiveGraphics().HitTest(relative))
      return true;
  }
  return false;
}

bool CLightWidget::CRecursiveGraphics::IsTransparent()
{
  Graphics::I2DGraphics* graphics = m_owner.GetGraphics();
  return graphics != nullptr && graphics->IsTransparent();
}

void CLightWidget::CRecursiveGraphics::SetSize(const Core::C2DSize& size)
{
  if (Graphics::I2DGraphics* graphics = m_owner.GetGraphics())
    graphics->SetSize(size);
}

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
  return m_owner.GetSize();
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvent()
{
  Graphics::I2DGraphics* graphics = m_owner.GetGraphics();
  // Chosen at the time of the call: a listener has to be removed from the same provider it was
  // added to, even if the graphics change in between.
  return graphics != nullptr ? graphics->GetSizeChangedEvent() : m_owner.m_sizeChanged;
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
  if (buffered == m_buffered)
    return;
  m_buffered = buffered;
  if (!buffered)
    m_bitmap.reset();
  else
    m_dirty = true; // an unbuffered draw left only the area it was asked for
}

void CLightWidget::CRecursiveGraphics::OnInvalidated(const Core::C2DRectangle& rectangle)
{
  // Marked before notifying, so that a listener that draws at once does not get the stale bitmap.
  m_dirty = true;
  m_redrawEvent.Notify(rectangle);
}

} // namespace Tessel::GUI
