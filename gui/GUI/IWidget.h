#pragma once

#include "foundation/Containers/TIIterator.h"
#include "gui/GUI/ISystemObject.h"
#include "gui/GUI/IWidgetBase.h"

namespace Tessel::GUI {

// A native widget: a widget with a view of its own.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
  virtual NativeViewHandle GetNativeView() = 0;
  // Null when the widget is its window's content.
  virtual IWidget* GetParent() = 0;
  virtual void SetParent(IWidget& parent) = 0;
  // A new iterator over the child widgets, deleted by the caller.
  virtual Containers::TIIterator<IWidget>* GetChildren() = 0;
  // Places the view just above the other widget's view.
  virtual void PlaceAbove(IWidget& other) = 0;
  virtual bool CanBecomeKeyView() = 0;
  virtual void SetCanBecomeKeyView(bool can) = 0;
  // In the parent, without refreshing the stored position.
  virtual Core::C2DPoint GetNativePosition() = 0;
  // The top-left corner on the screen.
  virtual Core::C2DPoint GetScreenPosition() = 0;
  virtual void SetOffscreenType(int type) = 0;
  virtual void SetDeferredUpdate(bool deferred) = 0;
};

} // namespace Tessel::GUI
