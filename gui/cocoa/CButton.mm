#include "gui/cocoa/CButton.h"

#include "gui/cocoa/OSXButtons.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Widgets {

using OSXButtons::AsButton;

CButton::CButton() : m_clickCommand(this, &CButton::OnAction)
{
  m_actionTarget = reinterpret_cast<NativeObjectHandle>(OSXGUIUtils::CreateActionTarget(&m_clickCommand));
  SetSize(Core::C2DSize(80, 25));
  SetCanBecomeKeyView(true);
}

CButton::~CButton()
{
  // The window would keep the cell of a button that is gone.
  SetDefault(false);
  OSXButtons::ReleaseActionTarget(GetNativeView(), m_actionTarget);
}

void CButton::SetTitle(const char* title)
{
  m_title = title != nullptr ? title : "";
  OSXButtons::SetTitle(GetNativeView(), m_title.GetString());
}

bool CButton::CreateInWidget(IWidget& parent)
{
  const bool created =
    CreateNativeView(parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSButton class]), "CButton");
  NSButton* button = AsButton(GetNativeView());
  [button setAllowsMixedState:NO];
  [button setButtonType:NSMomentaryLightButton];
  [button setAction:@selector(onAction:)];
  [button setTarget:reinterpret_cast<id>(m_actionTarget)];
  [button setBezelStyle:NSRoundedBezelStyle];
  return created;
}

void CButton::SetDefault(bool isDefault)
{
  NSButton* button = AsButton(GetNativeView());
  NSWindow* window = [button window];
  if (window == nil)
    return;
  if (isDefault)
    [window setDefaultButtonCell:[button cell]];
  else if ([window defaultButtonCell] == [button cell])
    [window setDefaultButtonCell:nil];
}

void CButton::PerformClick()
{
  [AsButton(GetNativeView()) performClick:nil];
}

void CButton::CallNativeDefault(INativeEvent& event)
{
  if (!OSXButtons::IsHeldSpaceRepeat(event))
    CWidget::CallNativeDefault(event);
}

void CButton::OnAction()
{
  m_clickedEvent.Notify();
}

} // namespace Tessel::GUI::Widgets
