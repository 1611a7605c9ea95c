#pragma once

#include "datamodel/Controls/CCurveViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CXYCurvesGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A parametric plot of two model curves, x(t) against y(t), each seen
// through its own curve viewer and drawn by a CXYCurvesGraphics, redrawn
// whenever either curve or either viewer's mapping changes. It takes no
// mouse event: hit testing is off, so clicks reach whatever lies under it.
//
// Threads: the GUI thread.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
  using Curve = Controls::CCurveViewer::Curve;

  // Shows the two curves until a viewer is connected to another one; each
  // curve must outlive that.
  CXYCurvesViewer(Curve& xCurve, Curve& yCurve);
  ~CXYCurvesViewer() override;

  CXYCurvesGraphics* GetGraphics() override { return &m_graphics; }
  const CXYCurvesGraphics* GetGraphics() const override { return &m_graphics; }
  // Their axis configurations: the x configuration maps t to the curve's
  // argument, the y configuration the curve's value to a position.
  Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
  Controls::CCurveViewer& GetYViewer() { return m_yViewer; }
  // Bind the widget to the curves a skin names.
  Core::TIConnect<Curve>& GetXConnector() { return m_xViewer; }
  Core::TIConnect<Curve>& GetYConnector() { return m_yViewer; }

private:
  Controls::CCurveViewer m_xViewer;
  Controls::CCurveViewer m_yViewer;
  CXYCurvesGraphics m_graphics{m_xViewer, m_yViewer};
};

} // namespace Tessel::DataModel::GUIWidgets
