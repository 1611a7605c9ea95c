/*
 * Connects a state value to a multi-image drawer. A state change runs OnStateChanged, which sets
 * the image index; the inner drawer then raises its redraw event, and OnRedrawRequested passes it
 * on as this object's own. Draw and HitTest go the other way, from this object into the inner
 * drawer.
 */
#include "graphics/CPushableImageWidgetGraphics.h"

#include "foundation/Core/C2DRectangle.h"

namespace Tessel::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(StateValue& state)
  : m_state(&state)
{
  m_drawer.GetCatalog().SetImageCount(5);
  m_state->GetValueChangedEvent().AddListener(m_stateListener);
  m_drawer.GetRedrawEvent().AddListener(m_redrawForwarder);
  // Picks up the value the state already has; the listener handles the changes after that.
  OnStateChanged();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
  // The state outlives this object, so a listener left on it would be called after its
  // destruction.
  m_state->GetValueChangedEvent().RemoveListener(&m_stateListener);
  m_drawer.GetRedrawEvent().RemoveListener(&m_redrawForwarder);
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update)
{
  m_drawer.Draw(surface, update);
}

bool CPushableImageWidgetGraphics::HitTest(const Core::C2DPoint& point)
{
  if (m_drawer.GetCatalog().GetImage(m_drawer.GetImageIndex()) == nullptr)
    return point.IsInside(Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
  return m_drawer.HitTest(point);
}

void CPushableImageWidgetGraphics::SetSize(const Core::C2DSize& size)
{
  C2DGraphicsBase::SetSize(size);
  m_drawer.SetSize(size);
}

void CPushableImageWidgetGraphics::SetStateImage(int state, const Graphics::ISharedImage& image,
                                                 const Graphics::ISharedBitmap* hitTestBitmap)
{
  m_drawer.GetCatalog().SetImage(state, image, hitTestBitmap);
}

void CPushableImageWidgetGraphics::SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                                                          const Graphics::ISharedBitmap* hitTestBitmap,
                                                          std::uint8_t alpha)
{
  m_drawer.GetCatalog().SetImageWithAlpha(state, image, hitTestBitmap, alpha);
}

void CPushableImageWidgetGraphics::AdjustSizeToImages()
{
  m_drawer.AdjustSizeToImages();
  // The inner drawer works out the size from its catalog; this call then gives the outer drawer
  // the same one.
  SetSize(m_drawer.GetSize());
}

void CPushableImageWidgetGraphics::OnStateChanged()
{
  m_drawer.SetImageIndex(m_state->GetValue());
}

void CPushableImageWidgetGraphics::OnRedrawRequested(const Core::C2DRectangle& area)
{
  RequestRedraw(area);
}

} // namespace Tessel::DataModel::GUIWidgets
