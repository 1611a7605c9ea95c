#include "widgets/CGUIImageParamMeterGraphics.h"

#include <algorithm>

#include "graphics/SaturatingInt.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

constexpr int kStateCount = 2;
constexpr int kDefaultImagesCount = 2;

} // namespace

CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, StateValue& state)
  : m_viewer(viewer), m_state(state)
{
  m_viewer.GetPositionChangedEvent().AddListener(m_updateCommand);
  m_state.GetValueChangedEvent().AddListener(m_updateCommand);
  m_strip.GetRedrawEvent().AddListener(m_redrawRelay);
  // The frame count must match the images count from the start: a second
  // frame of a one-frame strip lies outside it and would show nothing.
  SetImagesCount(kDefaultImagesCount);
}

CGUIImageParamMeterGraphics::~CGUIImageParamMeterGraphics()
{
  m_viewer.GetPositionChangedEvent().RemoveListener(&m_updateCommand);
  m_state.GetValueChangedEvent().RemoveListener(&m_updateCommand);
  m_strip.GetRedrawEvent().RemoveListener(&m_redrawRelay);
}

void CGUIImageParamMeterGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update)
{
  m_strip.Draw(surface, update);
}

void CGUIImageParamMeterGraphics::SetSize(const Core::C2DSize& size)
{
  C2DGraphicsBase::SetSize(size);
  m_strip.SetSize(size);
}

void CGUIImageParamMeterGraphics::SetImagesCount(int count)
{
  m_strip.catalog.SetImageCount(kStateCount);
  m_viewer.SetPositionsCount(count);
  m_imagesCount = count;
  m_strip.frameCount = count;
  // The viewer only reports a position that moved; the frame must follow
  // the new count even where the position stays.
  OnPositionChanged();
}

void CGUIImageParamMeterGraphics::SetImageOrientation(int orientation)
{
  m_strip.vertical = orientation != 0;
}

void CGUIImageParamMeterGraphics::SetStateImage(int state, const Graphics::ISharedImage& image,
                                                const Graphics::ISharedBitmap* hitTestBitmap)
{
  m_strip.catalog.SetImage(state, image, hitTestBitmap);
}

void CGUIImageParamMeterGraphics::SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                                                         const Graphics::ISharedBitmap* hitTestBitmap,
                                                         std::uint8_t alpha)
{
  m_strip.catalog.SetImageWithAlpha(state, image, hitTestBitmap, alpha);
}

void CGUIImageParamMeterGraphics::FitSizeToImages()
{
  m_strip.AdjustSizeToImages();
  SetSize(m_strip.GetSize());
}

void CGUIImageParamMeterGraphics::OnPositionChanged()
{
  // Rounded half up in single precision; the viewer keeps the position
  // within [0, 1], the clamp keeps the frame on the strip whatever it gets.
  const int last = std::max(m_imagesCount - 1, 0);
  const float frame = m_viewer.GetPosition() * static_cast<float>(last) + 0.5f;
  m_strip.SetFrame(std::clamp(Graphics::SaturatingInt(frame), 0, last));
  m_strip.SetImageIndex(m_state.GetValue());
}

void CGUIImageParamMeterGraphics::OnRedrawRequested(const Core::C2DRectangle& area)
{
  RequestRedraw(area);
}

} // namespace Tessel::DataModel::GUIWidgets
