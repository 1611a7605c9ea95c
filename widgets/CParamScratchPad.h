#pragma once

#include "graphics/C2DEmptyGraphics.h"
#include "widgets/CXYZParamWidget.h"
#include "widgets/PixelRangeRounding.h"

namespace Tessel::DataModel::GUIWidgets {

// An invisible rectangle that edits up to three parameters, x, y and z,
// with one gesture: a drag moves x and y, the wheel z, keys all three (see
// its mouse and keyboard controls). It takes the keyboard focus. An axis
// the skin gives no parameter stays on the placeholder it was built on and
// keeps moving it.
//
// Threads: the GUI thread.
class CParamScratchPad : public CXYZParamWidget
{
public:
  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CParamScratchPad(Param& x, Param& y, Param& z);
  ~CParamScratchPad() override;

  Graphics::C2DEmptyGraphics* GetGraphics() override { return &m_drawer; }
  const Graphics::C2DEmptyGraphics* GetGraphics() const override { return &m_drawer; }

  // Pixels for an axis's whole range, for the mouse and the keys alike (40
  // at first); negative reverses the drag, 0 stops drag and wheel.
  void SetXPixelRange(int pixels) { SetXPixelRangeOfControls(pixels); }
  void SetYPixelRange(int pixels) { SetYPixelRangeOfControls(pixels); }
  void SetZPixelRange(int pixels) { SetZPixelRangeOfControls(pixels); }
  // Rounded to the nearest pixel.
  int GetXPixelRange() const { return RoundedPixelRange(GetMouseControl().GetXPixelRange()); }
  int GetYPixelRange() const { return RoundedPixelRange(GetMouseControl().GetYPixelRange()); }
  int GetZPixelRange() const { return RoundedPixelRange(GetMouseControl().GetZPixelRange()); }

private:
  Graphics::C2DEmptyGraphics m_drawer;
};

} // namespace Tessel::DataModel::GUIWidgets
