#pragma once

#include "datamodel/Controls/CCurveViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CCurveGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A curve graph: a curve of the model seen through its own curve viewer and
// drawn by a CCurveGraphics, redrawn whenever the curve or the viewer's
// mapping changes. It takes no mouse event: hit testing is off, so clicks
// reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
  using Curve = Controls::CCurveViewer::Curve;

  // Shows curve until the viewer is connected to another curve; curve must
  // outlive that.
  explicit CGUICurveViewer(Curve& curve);
  ~CGUICurveViewer() override;

  CCurveGraphics* GetGraphics() override { return &m_graphics; }
  const CCurveGraphics* GetGraphics() const override { return &m_graphics; }
  // Its axis configurations and orientation.
  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  // Binds the widget to the curve a skin names.
  Core::TIConnect<Curve>& GetConnector() { return m_viewer; }

private:
  Controls::CCurveViewer m_viewer;
  CCurveGraphics m_graphics{m_viewer};
};

} // namespace Tessel::DataModel::GUIWidgets
