#pragma once

#include "gui/GUI/IObject.h"
#include "gui/GUI/ISystemObject.h"

namespace Tessel::GUI {

class CDefaultButtonManager;
class IWidget;

// A top-level window; its position is on the screen.
class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
  virtual NativeWindowHandle GetNativeWindowHandle() = 0;
  // Above every ordinary window, key and in front.
  virtual void ShowOnTop() = 0;
  // Null sets an empty title.
  virtual void SetTitle(const char* title) = 0;
  virtual const char* GetTitle() = 0;
  virtual IWidget* GetContentWidget() = 0;
  // The window follows the widget's size; with owned it deletes the widget.
  virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
  virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
  // When set, Escape closes the window.
  virtual void SetCloseOnEscape(bool close) = 0;
};

} // namespace Tessel::GUI
