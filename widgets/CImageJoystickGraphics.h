#pragma once

#include <cstdint>

#include "datamodel/Controls/IParamViewer.h"
#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CDynamicImageCatalog.h"
#include "graphics/PushableWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// The joystick's drawer: a thumb image, the one of the widget's state, whose
// hot spot sits on the x/y position of two viewers within the drawer's area
// less the margins (y = 1 at the top). Only the thumb is drawn, and only
// the thumb's image is hit (its hit-test bitmap where it has one). A move
// asks for a redraw of the old and then of the new thumb rectangle (the
// normal-state image's size); a state, margin or image change redraws the
// whole area.
//
// It follows the viewers and the state value from construction to
// destruction; all must outlive it.
//
// Threads: the GUI thread.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
  using StateValue = Core::TIConstValue<PushableWidget::EStateValue>;

  static constexpr int kStateCount = 5;
  // A hot-spot coordinate that stands for half the normal image's extent.
  static constexpr int kCentred = -1;

  CImageJoystickGraphics(StateValue& state, Controls::IParamViewer& xViewer, Controls::IParamViewer& yViewer);
  ~CImageJoystickGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint& point) override;
  // Whatever lies around the thumb shows through.
  bool IsTransparent() override { return true; }

  // Margins between the drawer's edges and the hot spot's travel; a change
  // notifies the margins-changed event.
  void SetHMargin(int margin) { SetMargin(m_hMargin, margin); }
  void SetVMargin(int margin) { SetMargin(m_vMargin, margin); }
  int GetHMargin() const { return m_hMargin; }
  int GetVMargin() const { return m_vMargin; }
  Core::IEventProvider& GetMarginsChangedEvent() { return m_marginsChangedEvent; }

  // The thumb of one state (PushableWidget::EStateValue); nothing for an
  // index outside them.
  void SetStateImage(int state, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* hitTestBitmap);
  void SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                              const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha);
  const Graphics::CImageCatalog& GetThumbImages() const { return m_thumbImages; }

  // Where the thumb's top-left corner is drawn.
  Core::C2DPoint GetThumbTopLeft() const { return m_thumbTopLeft; }

  // Places the thumb again and asks for the redraw of where it was and
  // where it is.
  void OnPositionChanged();
  void OnStateChanged() { RequestRedraw(); }

private:
  Core::C2DPoint ComputeThumbTopLeft() const;
  Core::C2DRectangle ThumbRectangle() const;
  // After a margin or an image change: the thumb moves and the whole area
  // is redrawn.
  void Replace();
  void SetMargin(int& field, int margin);

  Core::C2DPoint m_thumbTopLeft;
  Core::C2DPoint m_hotSpot{kCentred, kCentred};
  Graphics::CDynamicImageCatalog m_thumbImages{kStateCount};
  StateValue& m_state;
  Controls::IParamViewer& m_xViewer;
  Controls::IParamViewer& m_yViewer;
  int m_hMargin = 0;
  int m_vMargin = 0;
  Core::TCommand<CImageJoystickGraphics> m_positionCommand{this, &CImageJoystickGraphics::OnPositionChanged};
  Core::TCommand<CImageJoystickGraphics> m_stateCommand{this, &CImageJoystickGraphics::OnStateChanged};
  Core::CEventProvider m_marginsChangedEvent;
};

} // namespace Tessel::DataModel::GUIWidgets
