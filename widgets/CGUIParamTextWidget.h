#pragma once

#include "datamodel/Controls/CParamTextViewer.h"
#include "graphics/CTextDrawer.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// Shows a parameter's value as text and nothing more: the viewer's text in
// a text drawer, in the system's text colours, repainted whenever the text
// changes. It takes no mouse event: hit testing is off, so clicks reach
// whatever lies under it.
//
// Threads: the GUI thread.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamTextViewer::Param;

  // Shows param until the viewer is connected to another parameter; param
  // must outlive that.
  explicit CGUIParamTextWidget(Param& param);
  ~CGUIParamTextWidget() override;

  Graphics::CTextDrawer* GetGraphics() override { return &m_textDrawer; }
  const Graphics::CTextDrawer* GetGraphics() const override { return &m_textDrawer; }
  Controls::CParamTextViewer& GetViewer() { return m_textViewer; }
  // The viewer's number format and template.
  Objects::CParamDataToText& GetConverter() { return m_textViewer.GetConverter(); }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_textViewer; }

private:
  Controls::CParamTextViewer m_textViewer;
  Graphics::CTextDrawer m_textDrawer{m_textViewer};
};

} // namespace Tessel::DataModel::GUIWidgets
