#pragma once

#include "foundation/Core/CRGBColor.h"
#include "foundation/Core/TOwnership.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::Widgets {

struct CScrollablePaneNative;

// Shows one content widget in Cocoa's scroll view, with scroll bars that
// show only while the content is larger than the pane. The document runs
// from the top-left corner, as everywhere in the toolkit, so the content
// starts at the top of the pane.
//
// The callers' order: construct, create in the parent, create the content
// inside the pane and size it, SetContentWidget, then switch the wanted
// scroll bars on.
//
// Its mouse and keyboard target parts pass every event on to the widget's
// native targets; a derived pane overrides what it handles.
//
// Threads: GUI thread only.
class CScrollablePane : public CWidget, private CMouseTarget, private CKeyboardTarget
{
public:
  CScrollablePane();
  // Deletes an owned content widget.
  ~CScrollablePane() override;
  CScrollablePane(const CScrollablePane&) = delete;
  CScrollablePane& operator=(const CScrollablePane&) = delete;

  bool CreateInWidget(IWidget& parent) override;

  // Deletes the content held so far when owned (not when it is the same
  // widget again) and shows the new one; null removes the document.
  void SetContentWidget(IWidget* content, bool owned);
  // The distance of one line step (a click on a scroll-bar arrow) in
  // points; kept for a view made later.
  void SetHorizontalLineScroll(int points);
  void SetVerticalLineScroll(int points);
  // On an existing view only: a scroll bar switched on shows while the
  // content is larger in its direction; one switched off never shows.
  void SetHasHorizontalScroller(bool has);
  void SetHasVerticalScroller(bool has);
  // On an existing view only: the colour of the pane where the content does
  // not reach (a content smaller than the pane).
  void SetBackgroundColor(const Core::CRGBColor& color);

protected:
  NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name) override;

private:
  friend struct CScrollablePaneNative;

  int m_horizontalLineScroll = 1;
  int m_verticalLineScroll = 1;
  Core::TOwnership<IWidget> m_content;
  // The scroll bars switched on for the current view. GNUstep's self-hiding
  // switches a scroll bar on by itself whenever the content is larger; the
  // view's class lets it show only those wanted here.
  bool m_hasHorizontalScroller = false;
  bool m_hasVerticalScroller = false;
};

} // namespace Tessel::GUI::Widgets
