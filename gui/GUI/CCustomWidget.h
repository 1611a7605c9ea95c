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
  // A plain "CWidget" view inside the parent widget's view.
  bool CreateInWidget(IWidget& parent) override;

protected:
  // The flag belongs to the view creation of other platforms; it is kept
  // and not used here.
  explicit CCustomWidget(bool flag) : m_flag(flag) {}

  bool GetCreationFlag() const { return m_flag; }

private:
  const bool m_flag;
};

} // namespace Tessel::GUI
