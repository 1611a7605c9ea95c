#pragma once

#include "datamodel/Controls/CCurveViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUIRulerGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A horizontal ruler of the x axis of a curve viewer, so that it matches a
// curve graph configured alike. It takes no input: hit testing is off, so
// clicks reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUIXCurveRuler : public GUI::CLightWidget
{
public:
  using Curve = Controls::CCurveViewer::Curve;

  // Follows the axes of curve until the viewer is connected to another
  // curve; curve must outlive that.
  explicit CGUIXCurveRuler(Curve& curve);
  ~CGUIXCurveRuler() override;

  CGUIRulerGraphics* GetGraphics() override { return &m_drawer; }
  const CGUIRulerGraphics* GetGraphics() const override { return &m_drawer; }
  // Its axis configurations, for the skin.
  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  // Binds the ruler to the curve a skin names.
  Core::TIConnect<Curve>& GetConnector() { return m_viewer; }

private:
  Controls::CCurveViewer m_viewer;
  CGUIRulerGraphics m_drawer{m_viewer.GetXConfigMutable()};
};

} // namespace Tessel::DataModel::GUIWidgets
