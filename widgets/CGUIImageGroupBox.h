#pragma once

#include "gui/GUI/CLightWidget.h"
#include "widgets/CImageGroupBoxGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A decorative frame of nine images drawn by a CImageGroupBoxGraphics. It
// takes no mouse event: hit testing is off, so clicks reach whatever lies
// under it.
//
// Threads: the GUI thread.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
  CGUIImageGroupBox();
  ~CGUIImageGroupBox() override;

  CImageGroupBoxGraphics* GetGraphics() override { return &m_graphics; }
  const CImageGroupBoxGraphics* GetGraphics() const override { return &m_graphics; }

private:
  CImageGroupBoxGraphics m_graphics;
};

} // namespace Tessel::DataModel::GUIWidgets
