#pragma once

#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI {

// A plain native widget between a view the system does not own (the view
// the host gives the plug-in editor) and the framework's own tree, so that
// the rest of the tree only ever deals with a framework widget. It draws
// nothing and handles no input of its own.
//
// Threads: the GUI thread.
class CIsolationWidget : public CWidget
{
public:
  CIsolationWidget() = default;

  // A plain "CWidget" view inside the parent widget's view; whether it was
  // made.
  bool CreateInWidget(IWidget& parent) override;
  // The same inside a native view given directly.
  bool CreateInNativeView(NativeViewHandle parent);
};

} // namespace Tessel::GUI
