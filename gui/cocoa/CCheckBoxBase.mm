#include "gui/cocoa/CCheckBoxBase.h"

#include "gui/cocoa/OSXButtons.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Widgets {

using OSXButtons::AsButton;

CCheckBoxBase::CCheckBoxBase() : m_clickCommand(this, &CCheckBoxBase::OnAction)
{
  m_actionTarget = reinterpret_cast<NativeObjectHandle>(OSXGUIUtils::CreateActionTarget(&m_clickCommand));
  SetSize(Core::C2DSize(18, 18));
  SetCanBecomeKeyView(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
  OSXButtons::ReleaseActionTarget(GetNativeView(), m_actionTarget);
}

void CCheckBoxBase::SetLabel(const char* text)
{
  m_label = text != nullptr ? text : "";
  OSXButtons::SetTitle(GetNativeView(), m_label.GetString());
}

void CCheckBoxBase::SetPushLike(bool pushLike)
{
  m_pushLike = pushLike;
  ApplyButtonType();
}

void CCheckBoxBase::SetChecked(bool checked)
{
  [AsButton(GetNativeView()) setState:checked ? NSOnState : NSOffState];
}

bool CCheckBoxBase::IsChecked()
{
  NSButton* button = AsButton(GetNativeView());
  return button != nil && [button state] == NSOnState;
}

bool CCheckBoxBase::CreateInWidget(IWidget& parent)
{
  const bool created =
    CreateNativeView(parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSButton class]), "CCheckBoxBase");
  NSButton* button = AsButton(GetNativeView());
  [button setAllowsMixedState:NO];
  ApplyButtonType();
  [button setAction:@selector(onAction:)];
  [button setTarget:reinterpret_cast<id>(m_actionTarget)];
  // A derived box brings the native state up to date here.
  Invalidate();
  return created;
}

void CCheckBoxBase::ApplyButtonType()
{
  NSButton* button = AsButton(GetNativeView());
  if (button == nil)
    return;
  if (m_pushLike)
  {
    [button setButtonType:NSPushOnPushOffButton];
    [button setBezelStyle:NSRoundedBezelStyle];
  }
  else
  {
    [button setButtonType:NSSwitchButton];
  }
}

void CCheckBoxBase::CallNativeDefault(INativeEvent& event)
{
  if (!OSXButtons::IsHeldSpaceRepeat(event))
    CWidget::CallNativeDefault(event);
}

void CCheckBoxBase::OnAction()
{
  if (IButtonEventsHandler* handler = GetEventsHandler())
    handler->OnClicked();
  m_clickedEvent.Notify();
}

} // namespace Tessel::GUI::Widgets
