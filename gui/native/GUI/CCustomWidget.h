#pragma once

#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI {

// A native widget whose view is a plain framework view with no native
// control inside: derived classes supply the graphics it draws (the skin
// window is one).
//
// Threads: the GUI thread.
class CCustomWidget : public CWidget
{
public:
  // A plain view inside the parent's view.
  bool CreateInWidget(IWidget& parent) override;

protected:
  // The flag is passed to the view's creation, which has no use for it on
  // this platform.
  explicit CCustomWidget(bool flag) : m_flag(flag) {}

private:
  bool CreateCustomView(IWidget& parent, bool flag);

  bool m_flag;
};

} // namespace Tessel::GUI
