#pragma once

#include "datamodel/Controls/CCurveViewer.h"
#include "graphics/CRGBColor.h"
#include "gui/OpenGL/C3DObjectBase.h"

namespace Tessel::DataModel::GUIWidgets {

// A space curve from two model curves sampled together: sample i runs u over
// the x-curve's x axis and v over the y-curve's x axis, and lies at
// (x-curve at u, y-curve at v, (u + v) / 2). A translucent curtain (half the
// opacity) hangs from the curve down to the line of the two curves' default
// values. A change of either curve or of its axes redraws while the object
// is visible.
//
// Threads: the GUI thread.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
  using Curve = Controls::CCurveViewer::Curve;

  // The curves are not owned and must outlive the object.
  C3DXYZCurves(Curve& xCurve, Curve& yCurve);
  ~C3DXYZCurves() override;

  void DrawObject() override;

  // Samples along each curve; nothing is drawn below 2. A count above
  // kMaxPositionsCount is stored as that (logged once per object): each
  // sample is a curve evaluation and a vertex in every frame.
  static constexpr int kMaxPositionsCount = 65536;
  int GetPositionsCount() const { return m_positionsCount; }
  void SetPositionsCount(int count);
  void SetColor(const Graphics::CRGBColor& color);
  const Graphics::CRGBColor& GetColor() const { return m_color; }

  Controls::CCurveViewer& GetXCurveViewer() { return m_xCurve; }
  Controls::CCurveViewer& GetYCurveViewer() { return m_yCurve; }

private:
  Controls::CCurveViewer m_xCurve;
  Controls::CCurveViewer m_yCurve;
  Graphics::CRGBColor m_color{0, 0, 0};
  int m_positionsCount = 1024;
  bool m_countLimitLogged = false;
};

} // namespace Tessel::DataModel::GUIWidgets
