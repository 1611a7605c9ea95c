#pragma once

#include "datamodel/Controls/CCurveViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUIRulerGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A ruler of one axis of a curve viewer, so that it matches a curve graph
// configured alike: the x axis horizontally, the y axis vertically. It takes
// no input: hit testing is off, so clicks reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUICurveAxisRuler : public GUI::CLightWidget
{
public:
  using Curve = Controls::CCurveViewer::Curve;

  ~CGUICurveAxisRuler() override;

  CGUIRulerGraphics* GetGraphics() override { return &m_drawer; }
  const CGUIRulerGraphics* GetGraphics() const override { return &m_drawer; }
  // Its axis configurations, for the skin.
  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  // Binds the ruler to the curve a skin names.
  Core::TIConnect<Curve>& GetConnector() { return m_viewer; }

protected:
  // Follows the axes of curve until the viewer is connected to another
  // curve; curve must outlive that.
  CGUICurveAxisRuler(Curve& curve, bool yAxis);

private:
  Controls::CCurveViewer m_viewer;
  CGUIRulerGraphics m_drawer;
};

} // namespace Tessel::DataModel::GUIWidgets
