#pragma once

#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI {

// A plain native widget between a view the framework does not own (the
// host's view of the plug-in editor) and the framework's own widget tree,
// so that the rest of the tree only ever deals with framework widgets. It
// draws nothing and handles no input of its own. Its owner usually places
// it at (0, 0) and hides it before creating it in the foreign view.
//
// Threads: the GUI thread.
class CIsolationWidget : public CWidget
{
public:
  CIsolationWidget() = default;

  // A plain view inside the parent's view; whether one was made.
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
  // The same inside a view given directly.
  bool CreateInNativeView(NativeViewHandle parent) { return CreateViewInNativeParent(parent); }
};

} // namespace Tessel::GUI
