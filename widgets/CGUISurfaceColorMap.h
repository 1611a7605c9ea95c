#pragma once

#include "datamodel/Controls/CSurfaceViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUISurfaceColorMapDrawer.h"

namespace Tessel::DataModel::GUIWidgets {

// A surface of the model as a colour map. It takes no input: hit testing is
// off, so clicks reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
  using Surface = Controls::CSurfaceViewer::Surface;

  // Shows surface until the viewer is connected to another one; surface
  // must outlive that.
  explicit CGUISurfaceColorMap(Surface& surface);
  ~CGUISurfaceColorMap() override;

  CGUISurfaceColorMapDrawer* GetGraphics() override { return &m_drawer; }
  const CGUISurfaceColorMapDrawer* GetGraphics() const override { return &m_drawer; }
  // Its three axes are the skin's to configure.
  Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
  // Binds the map to the surface a skin names.
  Core::TIConnect<Surface>& GetConnector() { return m_viewer; }

private:
  Controls::CSurfaceViewer m_viewer;
  CGUISurfaceColorMapDrawer m_drawer{m_viewer};
};

} // namespace Tessel::DataModel::GUIWidgets
