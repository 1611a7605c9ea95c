#pragma once

#include <algorithm>
#include <cstdint>

#include "datamodel/Controls/IParamViewer.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/SaturatingInt.h"

namespace Tessel::DataModel::GUIWidgets {

// A parameter shown as one frame of a film strip: the strip of the widget's
// state value (one strip per state, kStateCount of them) and the frame
// nearest the viewer's position among the images count. It follows the
// viewer and the state value from construction to destruction; both must
// outlive it. Its redraw requests are those of the strip drawer inside it.
//
// Threads: the GUI thread.
template <typename TState, int kStateCount>
class TStateFilmStripGraphics : public Graphics::C2DGraphicsBase
{
public:
  using StateValue = Core::TIConstValue<TState>;

  // Two images, vertical strips.
  TStateFilmStripGraphics(Controls::IParamViewer& viewer, StateValue& state) : m_viewer(viewer), m_state(state)
  {
    m_viewer.GetPositionChangedEvent().AddListener(m_updateCommand);
    m_state.GetValueChangedEvent().AddListener(m_updateCommand);
    m_strip.GetRedrawEvent().AddListener(m_redrawRelay);
    // The frame count must match the images count from the start: a second
    // frame of a one-frame strip lies outside it and would show nothing.
    SetImagesCount(kDefaultImagesCount);
  }
  TStateFilmStripGraphics(const TStateFilmStripGraphics&) = delete;
  TStateFilmStripGraphics& operator=(const TStateFilmStripGraphics&) = delete;
  ~TStateFilmStripGraphics() override
  {
    m_viewer.GetPositionChangedEvent().RemoveListener(&m_updateCommand);
    m_state.GetValueChangedEvent().RemoveListener(&m_updateCommand);
    m_strip.GetRedrawEvent().RemoveListener(&m_redrawRelay);
  }

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override
  {
    m_strip.Draw(surface, update);
  }
  // A state without a strip of its own draws nothing yet is hit anywhere in
  // the drawer's area, so that a widget whose skin leaves out a state's
  // strip stays usable in that state.
  bool HitTest(const Core::C2DPoint& point) override
  {
    if (m_strip.catalog.GetImage(m_strip.GetImageIndex()) == nullptr)
      return point.IsInside(Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
    return m_strip.HitTest(point);
  }
  bool IsTransparent() override { return m_strip.IsTransparent(); }
  // This drawer's size, then the strip drawer's.
  void SetSize(const Core::C2DSize& size) override
  {
    C2DGraphicsBase::SetSize(size);
    m_strip.SetSize(size);
  }

  // The frames per strip, which are also the viewer's positions (the viewer
  // may take fewer: an integer parameter's values); a count of 1 or less
  // shows frame 0 whatever the position.
  void SetImagesCount(int count)
  {
    m_strip.catalog.SetImageCount(kStateCount);
    m_viewer.SetPositionsCount(count);
    m_imagesCount = count;
    m_strip.frameCount = count;
    // The viewer only reports a position that moved; the frame must follow
    // the new count even where the position stays.
    OnPositionChanged();
  }
  int GetImagesCount() const { return m_imagesCount; }
  // 0: frames side by side; any other value: stacked. No redraw.
  void SetImageOrientation(int orientation) { m_strip.vertical = orientation != 0; }
  // The strip of one state; an empty one draws nothing in that state.
  void SetStateImage(int state, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* hitTestBitmap)
  {
    m_strip.catalog.SetImage(state, image, hitTestBitmap);
  }
  void SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                              const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha)
  {
    m_strip.catalog.SetImageWithAlpha(state, image, hitTestBitmap, alpha);
  }
  // The size of one frame of the largest strip.
  void FitSizeToImages()
  {
    m_strip.AdjustSizeToImages();
    SetSize(m_strip.GetSize());
  }
  int GetFrame() const { return m_strip.GetFrame(); }

  // Chooses the frame and the strip again.
  void OnPositionChanged()
  {
    // Rounded half up in single precision; the viewer keeps the position
    // within [0, 1], the clamp keeps the frame on the strip whatever it gets.
    // Compared before the step down, which INT_MIN would overflow.
    const int last = m_imagesCount > 1 ? m_imagesCount - 1 : 0;
    const float frame = m_viewer.GetPosition() * static_cast<float>(last) + 0.5f;
    m_strip.SetFrame(std::clamp(Graphics::SaturatingInt(frame), 0, last));
    m_strip.SetImageIndex(m_state.GetValue());
  }

private:
  static constexpr int kDefaultImagesCount = 2;

  void OnRedrawRequested(const Core::C2DRectangle& area) { RequestRedraw(area); }

  Controls::IParamViewer& m_viewer;
  StateValue& m_state;
  Graphics::CMultiFilmStripDrawer m_strip;
  int m_imagesCount = kDefaultImagesCount;
  Core::TCommand<TStateFilmStripGraphics> m_updateCommand{this, &TStateFilmStripGraphics::OnPositionChanged};
  Core::TArgCommand<TStateFilmStripGraphics, const Core::C2DRectangle&> m_redrawRelay{
    this, &TStateFilmStripGraphics::OnRedrawRequested};
};

} // namespace Tessel::DataModel::GUIWidgets
