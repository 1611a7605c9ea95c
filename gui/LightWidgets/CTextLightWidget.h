#pragma once

#include "datamodel/CCaptureText.h"
#include "graphics/CTextDrawer.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::GUI::LightWidgets {

// A light widget that shows a text of its own (initially empty) through a
// text drawer in the system's text colours: the text colour on the text
// background colour, or on nothing when transparent. Changing the text makes
// the drawer ask for a redraw, which invalidates the widget.
//
// Threads: the GUI thread.
class CTextLightWidget : public CLightWidget
{
public:
  explicit CTextLightWidget(bool transparent);
  ~CTextLightWidget() override;

  Graphics::CTextDrawer* GetGraphics() override { return &m_drawer; }
  const Graphics::CTextDrawer* GetGraphics() const override { return &m_drawer; }
  // The shown text: set it here.
  DataModel::CCaptureText& GetText() { return m_text; }

private:
  // Declared before the drawer, which reads it until it goes.
  DataModel::CCaptureText m_text{""};
  Graphics::CTextDrawer m_drawer{m_text};
};

} // namespace Tessel::GUI::LightWidgets
