#pragma once

#include <cstdint>

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/CMultiImageDrawer.h"
#include "graphics/PushableWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// The drawer of image buttons: five state images, of which it shows the one
// whose index is the current pushable state value. It follows the value
// from construction to destruction (the value must outlive it), and its
// redraw requests are those of the multi-image drawer inside it. An empty
// state image shows nothing in that state; there is no fallback.
//
// Threads: the GUI thread.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
  using StateValue = Core::TIConstValue<PushableWidget::EStateValue>;

  explicit CPushableImageWidgetGraphics(StateValue& state);
  ~CPushableImageWidgetGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  // A state without a picture of its own draws nothing yet is hit anywhere
  // in the drawer's area: a button whose skin leaves out its hover or pushed
  // picture must stay pressable once the pointer is over it.
  bool HitTest(const Core::C2DPoint& point) override;
  bool IsTransparent() override { return m_drawer.IsTransparent(); }
  // The drawer inside takes the size too, so that it draws and asks for
  // redraws over the whole area.
  void SetSize(const Core::C2DSize& size) override;

  void SetStateImage(int state, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* hitTestBitmap);
  void SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                              const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha);
  // The size of the largest state image.
  void AdjustSizeToImages();

private:
  void OnStateChanged();
  void OnRedrawRequested(const Core::C2DRectangle& area);

  StateValue* m_state;
  Graphics::CMultiImageDrawer m_drawer;
  Core::TCommand<CPushableImageWidgetGraphics> m_stateListener{this, &CPushableImageWidgetGraphics::OnStateChanged};
  Core::TArgCommand<CPushableImageWidgetGraphics, const Core::C2DRectangle&> m_redrawForwarder{
    this, &CPushableImageWidgetGraphics::OnRedrawRequested};
};

} // namespace Tessel::DataModel::GUIWidgets
