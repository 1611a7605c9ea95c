#pragma once

#include <cstdint>

#include "datamodel/Controls/IParamViewer.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/InactiveWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// The image meter's drawer: one frame of a film strip, the strip of the
// widget's state (0 disabled, 1 normal) and the frame nearest the viewer's
// position among the images count. It follows the viewer and the state
// value from construction to destruction; both must outlive it. Its redraw
// requests are those of the strip drawer inside it.
//
// Threads: the GUI thread.
class CGUIImageParamMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
  using StateValue = Core::TIConstValue<InactiveWidget::EStateValue>;

  // Two images, vertical strips.
  CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer, StateValue& state);
  ~CGUIImageParamMeterGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint& point) override { return m_strip.HitTest(point); }
  bool IsTransparent() override { return m_strip.IsTransparent(); }
  // This drawer's size, then the strip drawer's.
  void SetSize(const Core::C2DSize& size) override;

  // The frames per strip, which are also the viewer's positions; a count
  // of 1 or less shows frame 0 whatever the position.
  void SetImagesCount(int count);
  int GetImagesCount() const { return m_imagesCount; }
  // 0: frames side by side; any other value: stacked. No redraw.
  void SetImageOrientation(int orientation);
  // The strip of state 0 (disabled) or 1 (normal).
  void SetStateImage(int state, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* hitTestBitmap);
  void SetStateImageWithAlpha(int state, const Graphics::ISharedImage& image,
                              const Graphics::ISharedBitmap* hitTestBitmap, std::uint8_t alpha);
  // The size of one frame of the largest strip.
  void FitSizeToImages();
  int GetFrame() const { return m_strip.GetFrame(); }

  // Chooses the frame and the strip again.
  void OnPositionChanged();

private:
  void OnRedrawRequested(const Core::C2DRectangle& area);

  Controls::IParamViewer& m_viewer;
  StateValue& m_state;
  Graphics::CMultiFilmStripDrawer m_strip;
  int m_imagesCount = 2;
  Core::TCommand<CGUIImageParamMeterGraphics> m_updateCommand{this, &CGUIImageParamMeterGraphics::OnPositionChanged};
  Core::TArgCommand<CGUIImageParamMeterGraphics, const Core::C2DRectangle&> m_redrawRelay{
    this, &CGUIImageParamMeterGraphics::OnRedrawRequested};
};

} // namespace Tessel::DataModel::GUIWidgets
