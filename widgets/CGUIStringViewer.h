#pragma once

#include "datamodel/Controls/CStringViewer.h"
#include "graphics/CTextDrawer.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// Shows the text of a model string, redrawn whenever the string changes,
// whoever changes it. The skin sets its font, colours, format and sizing on
// the drawer; the mouse and keys are the light widget's defaults.
//
// Threads: the GUI thread.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
  using StringObject = Controls::CStringViewer::StringObject;

  // Shows string until the viewer is connected to another one; string must
  // outlive that. Transparent: no background is filled.
  CGUIStringViewer(StringObject& string, bool transparent);
  ~CGUIStringViewer() override;

  Graphics::CTextDrawer* GetGraphics() override { return &m_drawer; }
  const Graphics::CTextDrawer* GetGraphics() const override { return &m_drawer; }
  // Binds the widget to the string a skin names.
  Core::TIConnect<StringObject>& GetConnector() { return m_viewer; }

private:
  Controls::CStringViewer m_viewer;
  Graphics::CTextDrawer m_drawer{m_viewer};
};

} // namespace Tessel::DataModel::GUIWidgets
