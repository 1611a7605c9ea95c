#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/IButton.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::Widgets {

// A titled push button, drawn and operated by Cocoa's button. A click, by
// the user, by the Return key as its window's default button or by
// PerformClick, notifies the clicked event once.
//
// Threads: GUI thread only.
class CButton : public CWidget, public virtual IButton
{
public:
  // 80 x 25, in the keyboard loop; no view until created in a parent.
  CButton();
  // No longer its window's default button.
  ~CButton() override;
  CButton(const CButton&) = delete;
  CButton& operator=(const CButton&) = delete;

  Core::IEventProvider& GetClickedEvent() { return m_clickedEvent; }
  // Null gives the empty title. Without a view only the stored title
  // changes: creation does not apply it.
  void SetTitle(const char* title);

  bool CreateInWidget(IWidget& parent) override;

  // IButton
  // True makes the button's cell its window's one default cell (Return
  // clicks it); false clears the window's default cell only when it is this
  // button's.
  void SetDefault(bool isDefault) override;
  void PerformClick() override;

protected:
  // CWidget
  // A held Space's repeats click nowhere: the button took it at its press.
  void CallNativeDefault(INativeEvent& event) override;

private:
  void OnAction();

  Core::CEventProvider m_clickedEvent;
  NativeObjectHandle m_actionTarget = nullptr;
  Core::TCommand<CButton> m_clickCommand;
  Core::CCharString m_title;
};

} // namespace Tessel::GUI::Widgets
