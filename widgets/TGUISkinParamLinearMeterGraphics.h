#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "datamodel/Controls/IParamViewer.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiBitmapLinearDrawer.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/CSimple2DRegion.h"
#include "graphics/IDrawSurface.h"
#include "graphics/SaturatingInt.h"

namespace Tessel::DataModel::GUIWidgets {

// A parameter position drawn as a bar cut at the position (the bar drawer:
// selected images up to it, plain ones beyond) with a thumb image centred
// on the cut, for sliders and linear meters. Each set holds N images,
// indexed by MapState of the widget's state W.
//
// The thumb's centre travels from the start margin to the last pixel before
// the end margin: left to right on a horizontal bar, bottom to top on a
// vertical one. Where the thumb sticks out of the bar at either end of its
// travel or across it, the drawer is larger than the bar (GetRequiredSize)
// and the bar sits inside it at GetBackgroundOffset. The centres of the bar
// and of the thumb (-1: the middle) line them up across the axis.
//
// The owner sets the bar drawer's orientation, margins and images and the
// thumb images, sizes both drawers to their images, then sets this drawer
// to GetRequiredSize; SetSize gives the bar what is left along the axis.
// The constructor cannot call the abstract MapState: the owner calls
// OnStateChanged and OnPositionChanged once the final class exists. The
// viewer and the state value must outlive the drawer.
//
// Threads: the GUI thread.
template <typename S, int N, typename W>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
  using StateValue = Core::TIConstValue<W>;

  TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, StateValue& state)
    : m_viewer(viewer), m_state(state)
  {
    m_bar.GetEmptyCatalog().SetImageCount(N);
    m_bar.GetFilledCatalog().SetImageCount(N);
    m_thumb.GetCatalog().SetImageCount(N);
    m_viewer.GetPositionChangedEvent().AddListener(m_positionCommand);
    m_viewer.GetReverseChangedEvent().AddListener(m_positionCommand);
    m_state.GetValueChangedEvent().AddListener(m_stateCommand);
  }

  ~TGUISkinParamLinearMeterGraphics() override
  {
    m_viewer.GetPositionChangedEvent().RemoveListener(&m_positionCommand);
    m_viewer.GetReverseChangedEvent().RemoveListener(&m_positionCommand);
    m_state.GetValueChangedEvent().RemoveListener(&m_stateCommand);
  }

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override
  {
    const Core::C2DPoint background = GetBackgroundOffset();
    surface.Translate(background);
    DrawBar(surface, update, background);
    surface.Translate(Negated(background));
    // Whole and last: the thumb lies over the bar.
    const Core::C2DPoint thumb = GetThumbOffset();
    surface.Translate(thumb);
    m_thumb.Draw(surface, nullptr);
    surface.Translate(Negated(thumb));
  }

  bool HitTest(const Core::C2DPoint& point) override
  {
    return m_bar.HitTest(Minus(point, GetBackgroundOffset())) || m_thumb.HitTest(Minus(point, GetThumbOffset()));
  }

  // Also where the thumb sticks out of the bar, or where the drawer was made
  // larger than the bar across the axis: the bar leaves those pixels.
  bool IsTransparent() override
  {
    const Core::C2DSize required = GetRequiredSize();
    const Core::C2DSize own = GetSize();
    const Core::C2DSize bar = m_bar.GetSize();
    return m_bar.IsTransparent() || required.width > bar.width || required.height > bar.height ||
           own.width > bar.width || own.height > bar.height;
  }

  // Takes the size, then gives the bar that size less the thumb's overhang
  // at both ends of the axis (after the thumb drawer's size), never below 0;
  // the bar keeps its extent across the axis.
  void SetSize(const Core::C2DSize& size) override
  {
    C2DGraphicsBase::SetSize(size);
    const SMetrics m = Metrics(m_thumb.GetSize());
    const Core::C2DSize own = GetSize();
    Core::C2DSize bar = m_bar.GetSize();
    if (m.horizontal)
      bar.width = Extent(own.width - m.overhangBefore - m.overhangAfter);
    else
      bar.height = Extent(own.height - m.overhangBefore - m.overhangAfter);
    m_bar.SetSize(bar);
  }

  // The bar and the thumb follow the viewer's position and reverse flag.
  void OnPositionChanged()
  {
    m_bar.SetPosition(m_viewer.GetPosition());
    m_bar.SetReversed(m_viewer.IsReverse());
    RequestRedraw();
  }

  // Both show the image of the widget's state.
  void OnStateChanged()
  {
    const int index = static_cast<int>(MapState(m_state.GetValue()));
    m_bar.SetImageIndex(index);
    m_thumb.SetImageIndex(index);
    RequestRedraw();
  }

  // The size that holds the bar and the thumb at both ends of its travel;
  // the bar's size when there is no thumb image.
  Core::C2DSize GetRequiredSize() const
  {
    const SMetrics m = Metrics(m_thumb.GetCatalog().GetMaxImageSize());
    if (!m.thumbShown)
      return Core::C2DSize(Extent(m.w), Extent(m.h));
    const std::int64_t along = (m.horizontal ? m.w : m.h) + m.overhangBefore + m.overhangAfter;
    const std::int64_t across = m.horizontal ? std::max(m.by, m.ty) + std::max(m.h - m.by, m.th - m.ty)
                                             : std::max(m.bx, m.tx) + std::max(m.w - m.bx, m.tw - m.tx);
    return m.horizontal ? Core::C2DSize(Extent(along), Extent(across)) : Core::C2DSize(Extent(across), Extent(along));
  }

  // Where the bar's top-left corner lies in the drawer.
  Core::C2DPoint GetBackgroundOffset() const
  {
    const SMetrics m = Metrics(m_thumb.GetCatalog().GetMaxImageSize());
    if (!m.thumbShown)
      return Core::C2DPoint();
    if (m.horizontal)
      return Core::C2DPoint(Coordinate(m.overhangBefore), Coordinate(std::max(m.ty, m.by) - m.by));
    return Core::C2DPoint(Coordinate(std::max(m.tx, m.bx) - m.bx), Coordinate(m.overhangBefore));
  }

  // Where the thumb's top-left corner lies in the drawer.
  Core::C2DPoint GetThumbOffset() const
  {
    const SMetrics m = Metrics(m_thumb.GetCatalog().GetMaxImageSize());
    const Core::C2DPoint background = GetBackgroundOffset();
    if (m.horizontal)
    {
      const std::int64_t travel = m.w - m.end - m.start - 1;
      const std::int64_t k = Travelled(travel, m_bar.GetPosition());
      return Core::C2DPoint(Coordinate(background.x + m.start + k - m.tx), Coordinate(std::max(m.ty, m.by) - m.ty));
    }
    // From the end margin at the top down to the start margin at the
    // bottom; a bar too short for its margins keeps the thumb at the start.
    const std::int64_t travel = m.h - m.end - m.start - 1;
    const std::int64_t k = travel >= 0 ? Travelled(travel, 1.0f - m_bar.GetPosition()) : travel;
    return Core::C2DPoint(Coordinate(std::max(m.tx, m.bx) - m.tx), Coordinate(background.y + m.end + k - m.ty));
  }

  // The thumb's centre in its image, -1 resolved to the middle.
  Core::C2DPoint GetThumbCenter() const
  {
    const SMetrics m = Metrics(m_thumb.GetCatalog().GetMaxImageSize());
    return Core::C2DPoint(Coordinate(m.tx), Coordinate(m.ty));
  }

  CMultiBitmapLinearDrawer& GetBarDrawer() { return m_bar; }
  Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_thumb; }

  // Set directly by the owner; -1 means the middle.
  Core::C2DPoint backgroundCenter{-1, -1};
  Core::C2DPoint thumbCenter{-1, -1};

protected:
  // The image index shown for the widget's state.
  virtual S MapState(W state) const = 0;

private:
  // The geometry in 64 bits, so that no skin's margins or centres overflow:
  // the bar (w, h), the thumb (tw, th), the centres, the margins and how far
  // the thumb sticks out along the axis before the bar's left or top edge
  // and after its other edge (0 without a thumb).
  struct SMetrics
  {
    bool horizontal;
    bool thumbShown;
    std::int64_t w, h, tw, th, bx, by, tx, ty, start, end;
    std::int64_t overhangBefore, overhangAfter;
  };

  SMetrics Metrics(const Core::C2DSize& thumb) const
  {
    SMetrics m{};
    const Core::C2DSize bar = m_bar.GetSize();
    m.horizontal = m_bar.IsHorizontal();
    m.w = bar.width;
    m.h = bar.height;
    m.tw = thumb.width;
    m.th = thumb.height;
    m.thumbShown = m.tw > 0 && m.th > 0;
    m.bx = Center(backgroundCenter.x, m.w);
    m.by = Center(backgroundCenter.y, m.h);
    m.tx = Center(thumbCenter.x, m.tw);
    m.ty = Center(thumbCenter.y, m.th);
    m.start = m_bar.GetStartMargin();
    m.end = m_bar.GetEndMargin();
    if (m.thumbShown)
    {
      // On a vertical bar the end margin is at the top.
      const std::int64_t c = m.horizontal ? m.tx : m.ty;
      const std::int64_t t = m.horizontal ? m.tw : m.th;
      const std::int64_t before = m.horizontal ? m.start : m.end;
      const std::int64_t after = m.horizontal ? m.end : m.start;
      m.overhangBefore = -std::min<std::int64_t>(before - c, 0);
      m.overhangAfter = -std::min<std::int64_t>(after + c - t + 1, 0);
    }
    return m;
  }

  static std::int64_t Center(int given, std::int64_t extent) { return given == -1 ? (extent - 1) / 2 : given; }

  // The pixels the thumb's centre has moved along a travel: travel × fraction
  // rounded half up, kept within the travel (0 for a negative one).
  static std::int64_t Travelled(std::int64_t travel, float fraction)
  {
    if (travel <= 0)
      return 0;
    const int k = Graphics::SaturatingInt(static_cast<double>(static_cast<float>(travel) * fraction) + 0.5);
    return std::clamp<std::int64_t>(k, 0, travel);
  }

  static int Extent(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX)); }
  static int Coordinate(std::int64_t value)
  {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
  }
  static Core::C2DPoint Negated(Core::C2DPoint point)
  {
    point.Negate();
    return point;
  }
  static Core::C2DPoint Minus(const Core::C2DPoint& point, const Core::C2DPoint& offset)
  {
    Core::C2DPoint result = Negated(offset);
    result += point;
    return result;
  }

  // The bar within the update region taken into its coordinates; a copy of
  // the region only when it must move.
  void DrawBar(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update,
               const Core::C2DPoint& background)
  {
    if (update == nullptr)
    {
      const Core::C2DSize own = GetSize();
      const Graphics::CSimple2DRegion whole(Core::C2DRectangle(-background.x, -background.y, own.width, own.height));
      m_bar.Draw(surface, &whole);
    }
    else if (background == Core::C2DPoint())
      m_bar.Draw(surface, update);
    else
    {
      const std::unique_ptr<Graphics::ISimple2DRegion> moved(update->Clone());
      moved->Offset(Negated(background));
      m_bar.Draw(surface, moved.get());
    }
  }

  CMultiBitmapLinearDrawer m_bar;
  Graphics::CMultiImageDrawer m_thumb;
  Controls::IParamViewer& m_viewer;
  StateValue& m_state;
  Core::TCommand<TGUISkinParamLinearMeterGraphics> m_positionCommand{
    this, &TGUISkinParamLinearMeterGraphics::OnPositionChanged};
  Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateCommand{this,
                                                                  &TGUISkinParamLinearMeterGraphics::OnStateChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
