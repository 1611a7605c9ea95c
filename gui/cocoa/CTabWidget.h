#pragma once

#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::Widgets {

// Pages under a row of tabs, Cocoa's tab view: each page is a widget of
// the toolkit whose view moves into a tab. The tab view holds the pages'
// views and their labels; the page widgets stay their creators'. Cocoa
// switches between the tabs on its own.
//
// The tabs are a stop of the window's key view loop, before the page's
// controls, as Cocoa's are: with the focus, they show it around the chosen
// tab's label, and the left and right arrows choose the tab beside it (none
// past the first or the last); an arrow that a page's focused control
// leaves alone chooses none. GNUstep's tab view takes no focus.
//
// Threads: GUI thread only.
class CTabWidget : public CWidget
{
public:
  // 200 x 200, in the keyboard loop; no view until created.
  CTabWidget();
  ~CTabWidget() override;
  CTabWidget(const CTabWidget&) = delete;
  CTabWidget& operator=(const CTabWidget&) = delete;

  bool CreateInWidget(IWidget& parent) override;

  // Moves the page's view (created in any parent) into a new tab at the
  // end, at the top-left corner of the tabs' content area; the first tab
  // is selected. A page without a view is refused (logged).
  void AddTab(IWidget* page, const char* label);
  // The tab view lets the pages' views go: each page widget learns it
  // through its view's end and can be created and added again.
  void RemoveAllTabs();

protected:
  // CWidget
  void CallNativeDefault(INativeEvent& event) override;
  void Draw(Private::COSXNativeDrawEvent& event) override;
  void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
  void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
  void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;

private:
  // The row of tabs drawn again, to show or hide the focus.
  void InvalidateTabs();
};

} // namespace Tessel::GUI::Widgets
