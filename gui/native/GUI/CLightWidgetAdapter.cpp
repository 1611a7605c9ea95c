/*
 * Carries a native view's events into a tree of light widgets and keeps the view and the tree's
 * root in step. A mouse event mostly goes to the capture or, without one, to the widget found by a
 * search from the root down, with its position translated. Focus, capture and hover are shared
 * state that a handler can change while an event is being routed, so they are stored before
 * handlers run and compared again where they are needed afterwards. Size and enabled state travel
 * both ways, through the view's events and through two listener commands on the root.
 */
#include "gui/native/GUI/CLightWidgetAdapter.h"

#include <memory>

#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/IEnableEvent.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/ISizeEvent.h"
#include "gui/cocoa/CDummyEvent.h"

namespace Tessel::GUI {

namespace Private {

// A mouse event seen from a light widget: the wrapped event's position plus
// an offset (minus the widget's position in the host). Lives for one call.
class CTranslatedMouseEvent : public IMouseEvent
{
public:
  CTranslatedMouseEvent(const IMouseEvent& event, ILightWidget& widget) : m_event(event)
  {
    // The offset is taken once, so it stays the same even if a handler moves the widget. With the
    // widget at (30, 20) in the host, the host position (35, 28) becomes (5, 8).
    const Core::C2DPoint inHost = widget.GetPositionInHost();
    m_offset = Core::C2DPoint(-inHost.x, -inHost.y);
  }

  INativeEvent& GetNativeEvent() const override { return m_event.GetNativeEvent(); }
  Core::C2DPoint GetPosition() const override
  {
    Core::C2DPoint position = m_event.GetPosition();
    position += m_offset;
    return position;
  }
  bool IsModifierDown(int modifier) const override { return m_event.IsModifierDown(modifier); }
  bool IsButtonDown(int button) const override { return m_event.IsButtonDown(button); }
  bool IsAnyButtonDown() const override { return m_event.IsAnyButtonDown(); }

private:
  Core::C2DPoint m_offset;
  const IMouseEvent& m_event;
};

// The leave a widget gets when the pointer moves on to another one: only
// the native event, no position ((0, 0)), no buttons, no modifiers.
class CNativeOnlyMouseEvent : public IMouseEvent
{
public:
  explicit CNativeOnlyMouseEvent(INativeEvent& native) : m_native(native) {}

  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }
  bool IsModifierDown(int) const override { return false; }
  bool IsButtonDown(int) const override { return false; }
  bool IsAnyButtonDown() const override { return false; }

private:
  INativeEvent& m_native;
};

} // namespace Private

namespace {

using Private::CTranslatedMouseEvent;

// Whether the point lies strictly inside the child's rectangle: no edge
// belongs to it.
bool IsStrictlyInside(ILightWidget& child, const Core::C2DPoint& point)
{
  const Core::C2DPoint position = child.GetPosition();
  const Graphics::I2DGraphics* graphics = child.GetGraphics();
  const Core::C2DSize size = graphics != nullptr ? graphics->GetSize() : Core::C2DSize();
  return point.x > position.x && point.x < position.x + size.width && point.y > position.y &&
         point.y < position.y + size.height;
}

// The widget's hit test of the event's position made relative to it.
bool HitsTranslated(ILightWidget& widget, const IMouseEvent& event)
{
  return widget.HitTest(CTranslatedMouseEvent(event, widget).GetPosition());
}

// Whether the widget is the subtree's root or below it: a walk up, as deep
// as the tree, never across it.
bool IsWithin(const ILightWidget* widget, ILightWidget& subtree)
{
  for (ILightWidget* node = const_cast<ILightWidget*>(widget); node != nullptr; node = node->GetParent())
    if (node == &subtree)
      return true;
  return false;
}

// FindLightWidgetAt below a widget known to be shown: a child is then shown
// exactly when it is visible (it shares the widget's host), which spares
// asking the host, and so the native view, once per child.
ILightWidget* FindInShownWidget(ILightWidget& widget, const Core::C2DPoint& point)
{
  ILightWidget* found = nullptr;
  const auto tryChild = [&](ILightWidget& child) {
    if (!child.IsVisible() || !IsStrictlyInside(child, point))
      return false;
    const Core::C2DPoint position = child.GetPosition();
    // Positions are relative to the parent, so every level down subtracts the child's: (25, 12)
    // over a child at (10, 5) goes on as (15, 7).
    found = FindInShownWidget(child, Core::C2DPoint(point.x - position.x, point.y - position.y));
    return found != nullptr;
  };
  // Among many children, only those under the point are asked, the topmost
  // first, as the walk down the list would.
  auto* light = dynamic_cast<CLightWidget*>(&widget);
  // The grid stands in for the whole list: when it finds nothing, the list is not walked as well
  // and the widget itself is tried below. The shared pointer keeps the grid alive during the
  // visit.
  if (const std::shared_ptr<const CChildGrid> grid = light != nullptr ? light->GetChildGrid() : nullptr)
  {
    if (grid->VisitAt(point, tryChild))
      return found;
  }
  else if (const std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(widget.GetChildren()); children)
  {
    for (children->Last(); !children->IsDone(); children->Previous())
      if (tryChild(children->Current()))
        return found;
  }
  if (widget.IsEnabled() && widget.IsHitTestEnabled() && widget.HitTest(point))
    return &widget;
  return nullptr;
}

} // namespace

// The input manager.

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
  // m_focus changes before any handler runs, so a widget told of its loss already finds the new
  // focus in GetFocus. Setting the widget that has the focus sends it no loss.
  ILightWidget* old = m_focus;
  m_focus = widget;
  if (old != nullptr && old != widget)
    old->GetKeyboardTarget().OnFocusLost(Private::CDummyEvent());
  // Four cases: a widget with a focused host gains at once; a widget with an unfocused host asks
  // for the native focus, and CKeyboardTarget::OnFocusGained delivers the gain; null with a
  // focused host gives the native focus up; null with an unfocused host needs nothing more.
  const bool wanted = widget != nullptr;
  const bool hasFocus = m_host.HasFocus();
  if (wanted && hasFocus)
    widget->GetKeyboardTarget().OnFocusGained(Private::CDummyEvent());
  else if (hasFocus != wanted && !m_nativeFocusLeaving)
    m_host.SetFocus(wanted);  // the native focus change comes back through the keyboard target
  return old;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
  ILightWidget* old = m_capture;
  m_capture = widget;
  return old;
}

void CLightWidgetAdapter::CInputManager::OnSubtreeLeaving(ILightWidget& subtree)
{
  // IsWithin climbs parent links, so the links inside the subtree must still be intact when this
  // is called. The subtree's own link to its parent is not needed. A null pointer is within
  // nothing.
  if (IsWithin(m_focus, subtree))
    m_focus = nullptr;
  if (IsWithin(m_capture, subtree))
    m_capture = nullptr;
  if (IsWithin(m_host.m_mouseTarget.m_hover, subtree))
    m_host.m_mouseTarget.m_hover = nullptr;
}

// Mouse routing.

ILightWidget* CLightWidgetAdapter::CMouseTarget::CaptureOrWidgetAt(const IMouseEvent& event)
{
  if (m_manager.m_capture != nullptr)
    return m_manager.m_capture;
  return FindLightWidgetAt(m_host.GetRootWidget(), event.GetPosition());
}

void CLightWidgetAdapter::CMouseTarget::ButtonDown(const IMouseEvent& event, MouseCall down)
{
  // With a capture already set this finds it again, so a second button goes to the same widget. A
  // press over no widget stores null, and the drags after it reach nobody.
  ILightWidget* target = CaptureOrWidgetAt(event);
  m_manager.SetCapture(target);
  if (target != nullptr)
    (target->GetMouseTarget().*down)(CTranslatedMouseEvent(event, *target));
}

void CLightWidgetAdapter::CMouseTarget::ButtonUp(const IMouseEvent& event, MouseCall up, MouseCall click)
{
  // After a press over nothing there is no capture: the widget under the release gets the
  // button-up, but no click. A captured widget gets its click even when the button is released
  // outside it, since no position is tested here.
  ILightWidget* target = CaptureOrWidgetAt(event);
  if (target != nullptr)
  {
    const CTranslatedMouseEvent translated(event, *target);
    (target->GetMouseTarget().*up)(translated);
    // The button-up's handler may have changed the tree or the capture.
    if (target == m_manager.GetCapture())
      (target->GetMouseTarget().*click)(translated);
  }
  // Left down, right down, left up keeps the capture, because the right button is still down; the
  // right button-up then ends it.
  if (!event.IsAnyButtonDown())
    m_manager.SetCapture(nullptr);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
  ButtonDown(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
  ButtonDown(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
  ButtonUp(event, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
  ButtonUp(event, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
  if (ILightWidget* target = CaptureOrWidgetAt(event))
    target->GetMouseTarget().OnLeftDoubleClick(CTranslatedMouseEvent(event, *target));
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
  if (ILightWidget* target = CaptureOrWidgetAt(event))
    target->GetMouseTarget().OnRightDoubleClick(CTranslatedMouseEvent(event, *target));
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
  m_hover = nullptr;
  ILightWidget* target = FindLightWidgetAt(m_host.GetRootWidget(), event.GetPosition());
  if (target == nullptr)
    return;
  m_hover = target;
  target->GetMouseTarget().OnMouseEnter(CTranslatedMouseEvent(event, *target));
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
  // Without a capture, going from A to B sends A a leave and B an enter in place of the move;
  // staying on B then sends moves. A captured widget gets a leave as the pointer goes out, moves
  // while it is outside, and an enter as it comes back.
  ILightWidget* widget = CaptureOrWidgetAt(event);
  ILightWidget* capture = m_manager.m_capture;
  if (widget != nullptr && widget == capture && widget->IsMouseOver() && !HitsTranslated(*widget, event))
  {
    // The pointer left the captured widget.
    m_hover = nullptr;
    widget->GetMouseTarget().OnMouseLeave(CTranslatedMouseEvent(event, *widget));
  }
  if (m_hover != nullptr)
  {
    if (m_hover == widget)
    {
      widget->GetMouseTarget().OnMouseMove(CTranslatedMouseEvent(event, *widget));
      return;
    }
    ILightWidget* old = m_hover;
    m_hover = nullptr;
    old->GetMouseTarget().OnMouseLeave(Private::CNativeOnlyMouseEvent(event.GetNativeEvent()));
  }
  if (widget == nullptr)
    return;
  // The captured widget follows the pointer outside its area but must not become the hover there,
  // or moves outside would send it leaves and enters in turn.
  if (widget == capture && !HitsTranslated(*widget, event))
  {
    widget->GetMouseTarget().OnMouseMove(CTranslatedMouseEvent(event, *widget));
    return;
  }
  m_hover = widget;
  widget->GetMouseTarget().OnMouseEnter(CTranslatedMouseEvent(event, *widget));
}

void CLightWidgetAdapter::CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
  if (ILightWidget* target = FindLightWidgetAt(m_host.GetRootWidget(), event.GetPosition()))
    target->GetMouseTarget().OnMouseHover(CTranslatedMouseEvent(event, *target));
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IMouseEvent& event)
{
  ILightWidget* old = m_hover;
  m_hover = nullptr;
  if (old != nullptr)
    old->GetMouseTarget().OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
  ILightWidget* capture = m_manager.m_capture;
  if (capture == nullptr)
    return;
  // For a drag out of the captured widget and back, the first position outside gives a drag and
  // then a leave, further ones a drag alone, and the first one inside an enter and then a drag.
  const CTranslatedMouseEvent translated(event, *capture);
  IMouseTarget& target = capture->GetMouseTarget();
  if (m_hover == nullptr && capture->HitTest(translated.GetPosition()))
  {
    m_hover = capture;
    target.OnMouseEnter(translated);
  }
  // The capture may be destroyed during this call, so the comparison with m_capture below has to
  // come before anything is asked of the widget.
  target.OnMouseDrag(translated);
  // The drag's handler may have let the capture go, or removed it from the
  // tree (which cleared it here).
  if (m_hover != nullptr && m_manager.m_capture == capture && capture->IsMouseOver() &&
      !capture->HitTest(translated.GetPosition()))
  {
    m_hover = nullptr;
    target.OnMouseLeave(translated);
  }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
  if (ILightWidget* focus = m_manager.GetFocus())
    focus->GetMouseTarget().OnMouseWheel(event);
}

// Keyboard routing.

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
  if (ILightWidget* focus = m_manager.GetFocus())
    focus->GetKeyboardTarget().OnKeyDown(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
  if (ILightWidget* focus = m_manager.GetFocus())
    focus->GetKeyboardTarget().OnKeyUp(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
  if (ILightWidget* focus = m_manager.GetFocus())
    focus->GetKeyboardTarget().OnKeyEvent(event);
}

bool CLightWidgetAdapter::CKeyboardTarget::AcceptsKeyEvent(const IKeyEvent& event)
{
  ILightWidget* focus = m_manager.GetFocus();
  return focus != nullptr && focus->GetKeyboardTarget().AcceptsKeyEvent(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusGained(const IEvent& event)
{
  // Completes a SetFocus made while the host lacked the native focus: the widget stored then is
  // told now.
  if (ILightWidget* focus = m_manager.GetFocus())
    focus->GetKeyboardTarget().OnFocusGained(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(const IEvent&)
{
  // The view is already giving up the native focus: asking it again would
  // come back here.
  const bool leaving = m_manager.m_nativeFocusLeaving;
  // The old value is put back afterwards, not false, so a nested loss does not end the outer one's
  // guard. The lost focus is not remembered: when the view gains the native focus again, no light
  // widget gets it until SetFocus names one.
  m_manager.m_nativeFocusLeaving = true;
  m_manager.SetFocus(nullptr);
  m_manager.m_nativeFocusLeaving = leaving;
}

// The adapter.

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
  : CWidgetEventsTarget(CWidget::GetWidgetEventsTarget()), m_root(root, owned ? 1 : 0)
{
  SetOffscreenType(2);
  if (root == nullptr)
    return;
  root->SetHost(this, &m_inputManager);
  root->GetEnabledChangedEvent().AddListener(&m_enableCommand);
  root->GetRecursiveGraphics().GetSizeChangedEvent().AddListener(&m_resizeCommand);
  // The listeners report later changes, so the state the root has now is copied once here.
  FollowRootSize();
  FollowRootEnabled();
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
  if (ILightWidget* root = m_root.GetObject())
  {
    // The commands are members of the adapter, so a root that outlives it must not keep them as
    // listeners.
    root->GetEnabledChangedEvent().RemoveListener(&m_enableCommand);
    root->GetRecursiveGraphics().GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
    // Nothing of the tree reaches the adapter from here on, owned or not.
    m_inputManager.m_focus = nullptr;
    m_inputManager.m_capture = nullptr;
    m_mouseTarget.m_hover = nullptr;
    // A root already taken over by a new adapter keeps that host.
    if (root->GetHost() == static_cast<IWidget*>(this))
      root->SetHost(nullptr, nullptr);
  }
  // Let go here and not by the member's destructor: m_root is declared before the input manager,
  // the targets and the commands, so it would be destroyed after them.
  m_root.Set(nullptr, 0);
}

ILightWidget* CLightWidgetAdapter::FindLightWidgetAt(ILightWidget* widget, const Core::C2DPoint& point)
{
  if (widget == nullptr || !widget->IsShown())
    return nullptr;
  return FindInShownWidget(*widget, point);
}

void CLightWidgetAdapter::SetHitTestEnabled(bool enabled)
{
  if (ILightWidget* root = GetRootWidget())
    root->SetHitTestEnabled(enabled);
  // Both flags count: HitTestPoint asks the adapter's own, while the root's keeps the root itself
  // from being found but not its children.
  CWidget::SetHitTestEnabled(enabled);
}

void CLightWidgetAdapter::SetCursor(const ICursor* cursor)
{
  if (ILightWidget* root = GetRootWidget())
    root->SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor()
{
  ILightWidget* hover = GetHover();
  return hover != nullptr ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::HitTestPoint(const Core::C2DPoint& point)
{
  return IsHitTestEnabled() && FindLightWidgetAt(GetRootWidget(), point) != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics()
{
  ILightWidget* root = GetRootWidget();
  return root != nullptr ? &root->GetRecursiveGraphics() : nullptr;
}

void CLightWidgetAdapter::OnSizeChanged(const ISizeEvent& event)
{
  // A size change that the graphics announce comes back through FollowRootSize, which gives the
  // adapter the size the graphics then hold.
  if (ILightWidget* root = GetRootWidget())
    root->GetRecursiveGraphics().SetSize(event.GetSize());
  CWidgetEventsTarget::OnSizeChanged(event);
}

void CLightWidgetAdapter::OnEnableChanged(const IEnableEvent& event)
{
  if (ILightWidget* root = GetRootWidget())
    root->SetEnabled(event.IsEnabled());
  CWidgetEventsTarget::OnEnableChanged(event);
}

void CLightWidgetAdapter::FollowRootSize()
{
  // Needs no null test: it runs from the constructor after its check for a root, and from the
  // command that listens to a root.
  SetSize(GetRootWidget()->GetRecursiveGraphics().GetSize());
}

void CLightWidgetAdapter::FollowRootEnabled()
{
  SetEnabled(GetRootWidget()->IsEnabled());
}

} // namespace Tessel::GUI
