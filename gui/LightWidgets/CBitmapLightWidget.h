#pragma once

#include "graphics/CImageGraphics.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::GUI::LightWidgets {

// A light widget that shows an image through image graphics of its own:
// callers set the image, draw mode and size on GetGraphics.
//
// Threads: the GUI thread.
class CBitmapLightWidget : public CLightWidget
{
public:
  CBitmapLightWidget();
  ~CBitmapLightWidget() override;

  Graphics::CImageGraphics* GetGraphics() override { return &m_graphics; }
  const Graphics::CImageGraphics* GetGraphics() const override { return &m_graphics; }

private:
  Graphics::CImageGraphics m_graphics;
};

} // namespace Tessel::GUI::LightWidgets
