#pragma once

#include "datamodel/Controls/CCurveViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGridGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A grid over the two axes of a curve viewer, so that it matches a curve
// graph configured alike; the viewer's orientation does not turn it. It
// takes no input: hit testing is off, so clicks reach whatever lies under
// it.
//
// Threads: the GUI thread.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
  using Curve = Controls::CCurveViewer::Curve;

  // Follows the axes of curve until the viewer is connected to another
  // curve; curve must outlive that.
  explicit CGUICurveGridViewer(Curve& curve);
  ~CGUICurveGridViewer() override;

  CGridGraphics* GetGraphics() override { return &m_drawer; }
  const CGridGraphics* GetGraphics() const override { return &m_drawer; }
  // Its axis configurations, for the skin.
  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  // Binds the grid to the curve a skin names.
  Core::TIConnect<Curve>& GetConnector() { return m_viewer; }

private:
  Controls::CCurveViewer m_viewer;
  CGridGraphics m_drawer{m_viewer.GetXConfigMutable(), m_viewer.GetYConfigMutable()};
};

} // namespace Tessel::DataModel::GUIWidgets
