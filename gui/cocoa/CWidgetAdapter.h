#pragma once

#include "gui/cocoa/CWidgetBase.h"
#include "gui/cocoa/IObjectAdapter.h"

namespace Tessel::GUI {

// A widget over an existing view that no framework widget owns (a widget's
// superview, a window's content view, a subview Cocoa made). Adoption swaps
// the view's class for a run-time subclass of its own class carrying the
// widget-base method set, so its messages reach the adapter, and records
// the view in the adapter map, since an existing object cannot gain an
// instance variable. The view keeps answering canBecomeKeyView as before.
//
// An adapter lives as long as its view: it deletes itself when the view is
// deallocated, and those still alive at exit are detached (their views
// given back their own class, where they are) and deleted. Deleting an
// attached adapter detaches it first, so no view ever routes to a deleted
// adapter.
//
// Threads: GUI thread; the adapter map and list have locks of their own
// (exit-time clean-up runs on the exiting thread).
class CWidgetAdapter : public CWidgetBase, protected virtual IObjectAdapter
{
public:
  // Adopts the view, unless it already has a widget (the adapter then stays
  // without view); an object that is not a view gives an adapter without
  // view. Joins the adapter list.
  explicit CWidgetAdapter(NativeViewHandle view);
  // Detaches first when still attached, leaves the adapter list, then
  // removes the view from its superview.
  ~CWidgetAdapter() override;

  // The widget the view has (its own, or its adapter), else a new adapter
  // over it; null for null. The caller does not own the result.
  static IWidget* AdaptView(NativeViewHandle view);

  // Adapters draw nothing of their own.
  void SetOffscreenType(int) override {}
  // Lets go of the view (its own class restored) and removes it from its
  // superview; the adapter stays, without view.
  void DestroyNative() override;
  // The adopted view is being deallocated: its class is restored, the map
  // entry goes, the former class's dealloc runs, and the adapter deletes
  // itself.
  void OnNativeDealloc(INativeEvent& event) override;

  // Gives the view its former class back and forgets it; the view stays in
  // its superview.
  void DetachView() override;

private:
  void Attach(NativeViewHandle view);
  // The view's former class back, and its map entry erased.
  void Restore(NativeViewHandle view);
};

} // namespace Tessel::GUI
