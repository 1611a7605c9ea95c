#pragma once

#include "graphics/C2DEmptyGraphics.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// What the invisible buttons share: a drawer that draws nothing, so the
// skin's own artwork under it shows, and is hit over its whole rectangle,
// however transparent that artwork is. Its size is the one the skin gives:
// there is no image to size it by. Like its image twin the widget takes the
// keyboard focus when pressed.
//
// Threads: the GUI thread.
class CInvisibleWidgetBase : public GUI::CLightWidget
{
public:
  Graphics::C2DEmptyGraphics* GetGraphics() override { return &m_drawer; }
  const Graphics::C2DEmptyGraphics* GetGraphics() const override { return &m_drawer; }

protected:
  CInvisibleWidgetBase();
  ~CInvisibleWidgetBase() override;

private:
  Graphics::C2DEmptyGraphics m_drawer;
};

} // namespace Tessel::DataModel::GUIWidgets
