#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/IButtonEventsHandler.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::Widgets {

// A check box drawn by Cocoa's button: a switch (a box with a tick and a
// label) or a push-on/push-off button. Each click toggles the state, then
// tells the derived class's handler, then notifies the clicked event; both
// already see the new state.
//
// Threads: GUI thread only.
class CCheckBoxBase : public CWidget
{
public:
  ~CCheckBoxBase() override;
  CCheckBoxBase(const CCheckBoxBase&) = delete;
  CCheckBoxBase& operator=(const CCheckBoxBase&) = delete;

  Core::IEventProvider& GetClickedEvent() { return m_clickedEvent; }
  // Null gives the empty label. Without a view only the stored label
  // changes: creation does not apply it.
  void SetLabel(const char* text);
  // Stored, and applied at once to an existing view.
  void SetPushLike(bool pushLike);
  void SetChecked(bool checked);
  // False without a view.
  bool IsChecked();

  bool CreateInWidget(IWidget& parent) override;

protected:
  // 18 x 18, a switch, in the keyboard loop; no view until created.
  CCheckBoxBase();

  // Told of every click; asked for anew each time.
  virtual IButtonEventsHandler* GetEventsHandler() = 0;

  // CWidget
  // A held Space's repeats click nowhere: the box took it at its press.
  void CallNativeDefault(INativeEvent& event) override;

private:
  void OnAction();
  void ApplyButtonType();

  Core::CEventProvider m_clickedEvent;
  NativeObjectHandle m_actionTarget = nullptr;
  Core::TCommand<CCheckBoxBase> m_clickCommand;
  bool m_pushLike = false;
  Core::CCharString m_label;
};

} // namespace Tessel::GUI::Widgets
