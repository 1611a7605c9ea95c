#pragma once

#include "gui/GUI/IWidget.h"

namespace Tessel::GUI {

// A native push button.
class IButton : public virtual IWidget
{
public:
  // Makes the button its window's default button (or not).
  virtual void SetDefault(bool isDefault) = 0;
  // Clicks the button as the user would.
  virtual void PerformClick() = 0;
};

} // namespace Tessel::GUI
