/*
 * Hosts a tree of light widgets in one native view: the root's recursive graphics draw it, and the
 * view's mouse and key events are handed to single widgets inside it. Mouse buttons and moves go
 * to the capture or else to the widget found at the event's point; key and wheel events go to the
 * focus. Focus, capture and hover are plain remembered pointers, so their getters look the widget
 * up in the tree first and turn null once it has left. Size and enabled state are passed both ways
 * between view and root.
 */
#include "gui/GUI/CLightWidgetAdapter.h"

#include <memory>

#include "gui/GUI/IEnableEvent.h"
#include "gui/GUI/ISizeEvent.h"
#include "gui/cocoa/CDummyEvent.h"

namespace Tessel::GUI {

namespace Private {

// A mouse event made relative to a light widget: its position moved by the
// offset (minus the widget's position in its host), the rest the wrapped
// event's. Lives for one call.
class CTranslatedMouseEvent : public IMouseEvent
{
public:
  CTranslatedMouseEvent(const IMouseEvent& event, const Core::C2DPoint& offset) : m_offset(offset), m_event(event) {}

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

} // namespace Private

namespace {

// What to add to a host position to make it the widget's own. A widget at (30, 10) in its host
// gives (-30, -10), so a press at (50, 40) reaches it as (20, 30).
Core::C2DPoint Offset(ILightWidget& widget)
{
  const Core::C2DPoint position = widget.GetPositionInHost();
  return Core::C2DPoint(-position.x, -position.y);
}

// Whether target is widget or one of its descendants, by address.
bool Holds(ILightWidget& widget, const ILightWidget* target)
{
  // The target is only compared and never dereferenced, so the pointer may be one whose widget is
  // already gone. A null target matches nothing.
  if (&widget == target)
    return true;
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(widget.GetChildren());
  if (!children)
    return false;
  for (children->First(); !children->IsDone(); children->Next())
    if (Holds(children->Current(), target))
      return true;
  return false;
}

} // namespace

// With a null root the view stays empty: nothing is subscribed, and the methods below that need a
// root check for it.
CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
  : CWidgetEventsTarget(CWidget::GetWidgetEventsTarget()),
    m_root(root, owned ? 1 : 0),
    m_inputManager(*this),
    m_mouseTarget(*this),
    m_keyboardTarget(m_inputManager),
    m_resizeCommand(this, &CLightWidgetAdapter::FollowRootSize),
    m_enableCommand(this, &CLightWidgetAdapter::FollowRootEnabled)
{
  SetOffscreenType(2);
  if (root == nullptr)
    return;
  // The host comes first, so the tree has its input manager before anything is followed. The
  // events tell only of later changes, hence the two direct calls at the end, which bring the view
  // to the root's present size and enabled state.
  root->SetHost(this, &m_inputManager);
  root->GetEnabledChangedEvent().AddListener(m_enableCommand);
  root->GetRecursiveGraphics().GetSizeChangedEvent().AddListener(m_resizeCommand);
  FollowRootSize();
  FollowRootEnabled();
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
  ILightWidget* root = m_root.GetObject();
  if (root == nullptr)
    return;
  // Both commands are members of the adapter, so a root that outlives it must not keep them as
  // listeners.
  root->GetEnabledChangedEvent().RemoveListener(&m_enableCommand);
  root->GetRecursiveGraphics().GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
  // Without host first: the root's teardown would otherwise ask the input
  // manager about itself and invalidate this view while it dies.
  root->SetHost(nullptr, nullptr);
  // An owned root is let go here, in the destructor's body, while the input manager and the other
  // members still exist. A root that is not owned is only unlinked.
  if (m_root.GetOwned() == 1)
    m_root.Set(nullptr, 0);
}

void CLightWidgetAdapter::SetHitTestEnabled(bool enabled)
{
  // The root's flag only keeps the root itself from being found, as its children are searched
  // regardless. The view's own flag is the one that makes HitTestPoint refuse every point.
  if (ILightWidget* root = m_root.GetObject())
    root->SetHitTestEnabled(enabled);
  CWidget::SetHitTestEnabled(enabled);
}

void CLightWidgetAdapter::SetCursor(const ICursor* cursor)
{
  // The cursor is given to the root, while GetCursor answers with that of the widget under the
  // mouse, which may be a descendant with its own.
  if (ILightWidget* root = m_root.GetObject())
    root->SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor()
{
  ILightWidget* hover = GetHover();
  return hover != nullptr ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::CreateInWidget(IWidget& parent)
{
  return CreateViewInParent(parent);
}

bool CLightWidgetAdapter::HitTestPoint(const Core::C2DPoint& point)
{
  // The view counts as hit only where some light widget takes the point, so a gap in the tree is a
  // miss even inside the view's rectangle.
  return IsHitTestEnabled() && FindLightWidgetAt(m_root.GetObject(), point) != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics()
{
  ILightWidget* root = m_root.GetObject();
  return root != nullptr ? &root->GetRecursiveGraphics() : nullptr;
}

ILightWidget* CLightWidgetAdapter::GetHover()
{
  return m_mouseTarget.GetHover();
}

ILightWidget* CLightWidgetAdapter::FindLightWidgetAt(ILightWidget* widget, const Core::C2DPoint& point)
{
  // The point is in the widget's own coordinates. A widget that is not shown hides its whole
  // subtree from the search, whereas a disabled one, or one with hit testing off, is only passed
  // over itself.
  if (widget == nullptr || !widget->IsShown())
    return nullptr;
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(widget->GetChildren());
  // Last to first, so that of overlapping children the later in the list wins. A child that finds
  // nothing at the point lets the search go on to the earlier siblings and then to the widget
  // itself.
  if (children)
    for (children->Last(); !children->IsDone(); children->Previous())
    {
      ILightWidget& child = children->Current();
      if (!child.IsShown())
        continue;
      const Core::C2DPoint at = child.GetPosition();
      const Core::C2DSize size = child.GetSize();
      // The edges do not count: a child at (10, 10) sized 20 by 20 takes x strictly between 10 and
      // 30. The point (25, 18) is passed down to it as (15, 8).
      if (point.x > at.x && point.x < at.x + size.width && point.y > at.y && point.y < at.y + size.height)
        if (ILightWidget* found = FindLightWidgetAt(&child, Core::C2DPoint(point.x - at.x, point.y - at.y)))
          return found;
    }
  if (widget->IsEnabled() && widget->IsHitTestEnabled() && widget->HitTest(point))
    return widget;
  return nullptr;
}

void CLightWidgetAdapter::OnSizeChanged(const ISizeEvent& event)
{
  // The way opposite to FollowRootSize: a resize of the view reaches the root's graphics before
  // the base class handles the event.
  if (ILightWidget* root = m_root.GetObject())
    root->GetRecursiveGraphics().SetSize(event.GetSize());
  CWidgetEventsTarget::OnSizeChanged(event);
}

void CLightWidgetAdapter::OnEnableChanged(const IEnableEvent& event)
{
  if (ILightWidget* root = m_root.GetObject())
    root->SetEnabled(event.IsEnabled());
  CWidgetEventsTarget::OnEnableChanged(event);
}

void CLightWidgetAdapter::FollowRootSize()
{
  if (ILightWidget* root = m_root.GetObject())
    SetSize(root->GetRecursiveGraphics().GetSize());
}

void CLightWidgetAdapter::FollowRootEnabled()
{
  if (ILightWidget* root = m_root.GetObject())
    SetEnabled(root->IsEnabled());
}

ILightWidget* CLightWidgetAdapter::InTree(ILightWidget* widget)
{
  // Gives the widget back while it is still in the tree, else null. This walks the tree until the
  // widget is met, and each use of a remembered focus, capture or hover pays for it.
  ILightWidget* root = m_root.GetObject();
  return widget != nullptr && root != nullptr && Holds(*root, widget) ? widget : nullptr;
}

// The input manager.

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
  // A former focus that has left the tree comes back as null here, so it is not told of the loss.
  ILightWidget* old = GetFocus();
  // Stored before anyone is told: a handler asking for the focus sees the new one, and the host's
  // focus event, which is routed by this pointer, finds the right widget.
  m_focus = widget;
  if (old != nullptr && old != widget)
    old->GetKeyboardTarget().OnFocusLost(Private::CDummyEvent());
  const bool wanted = widget != nullptr;
  // If the view lacks the native focus, it is asked for, and OnFocusGained then comes through the
  // keyboard target. If the view already has it, no native event is due and the widget is told
  // directly. For null the view gives its focus up; the pointer is already cleared, so the old
  // widget hears of the loss once.
  if (m_host.HasFocus() != wanted)
    m_host.SetFocus(wanted);
  else if (wanted)
    widget->GetKeyboardTarget().OnFocusGained(Private::CDummyEvent());
  return old;
}

ILightWidget* CLightWidgetAdapter::CInputManager::GetFocus()
{
  m_focus = m_host.InTree(m_focus);
  return m_focus;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
  ILightWidget* old = GetCapture();
  m_capture = widget;
  return old;
}

ILightWidget* CLightWidgetAdapter::CInputManager::GetCapture()
{
  m_capture = m_host.InTree(m_capture);
  return m_capture;
}

void CLightWidgetAdapter::CInputManager::OnNativeFocusLost()
{
  ILightWidget* old = GetFocus();
  // The widget is forgotten, not kept for later: when the view gains the native focus again, no
  // widget is told unless SetFocus has named one.
  m_focus = nullptr;
  if (old != nullptr)
    old->GetKeyboardTarget().OnFocusLost(Private::CDummyEvent());
}

// Mouse routing.

ILightWidget* CLightWidgetAdapter::CMouseTarget::GetHover()
{
  m_hover = m_host.InTree(m_hover);
  return m_hover;
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::Under(const IMouseEvent& event)
{
  return FindLightWidgetAt(m_host.GetRootWidget(), event.GetPosition());
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::CaptureOrUnder(const IMouseEvent& event)
{
  // A captured widget gets the event wherever the pointer is, even outside its own rectangle.
  ILightWidget* capture = m_host.m_inputManager.GetCapture();
  return capture != nullptr ? capture : Under(event);
}

void CLightWidgetAdapter::CMouseTarget::Send(ILightWidget& widget, Call call, const IMouseEvent& event)
{
  // The offset is taken once, before the call, so a handler that moves its widget does not shift
  // the event it is handling. The translated event ends with this call and must not be kept.
  const Private::CTranslatedMouseEvent translated(event, Offset(widget));
  (widget.GetMouseTarget().*call)(translated);
}

bool CLightWidgetAdapter::CMouseTarget::Hits(ILightWidget& widget, const IMouseEvent& event)
{
  Core::C2DPoint position = event.GetPosition();
  position += Offset(widget);
  // Asks this widget alone; siblings lying over it are not considered.
  return widget.HitTest(position);
}

void CLightWidgetAdapter::CMouseTarget::ButtonDown(const IMouseEvent& event, Call down)
{
  ILightWidget* target = CaptureOrUnder(event);
  // Captured before the press is sent, so the handler can still change or release the capture. A
  // second button pressed meanwhile goes to the same widget, and a press over nothing leaves the
  // capture null.
  m_host.m_inputManager.SetCapture(target);
  if (target != nullptr)
    Send(*target, down, event);
}

void CLightWidgetAdapter::CMouseTarget::ButtonUp(const IMouseEvent& event, Call up, Call click)
{
  CInputManager& manager = m_host.m_inputManager;
  if (ILightWidget* target = CaptureOrUnder(event))
  {
    // The click follows the release only for the widget that holds the capture. A button pressed
    // outside the tree and released over a widget therefore gives it the release without a click.
    Send(*target, up, event);
    // The widget's handling may have changed the tree or the capture.
    if (manager.GetCapture() == target)
      Send(*target, click, event);
  }
  // The capture lasts until the last button is up: with left and right both down, letting the
  // right one go keeps the widget captured for the left.
  if (!event.IsAnyButtonDown())
    manager.SetCapture(nullptr);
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
  if (ILightWidget* target = CaptureOrUnder(event))
    Send(*target, &IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
  if (ILightWidget* target = CaptureOrUnder(event))
    Send(*target, &IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
  // Null when the pointer comes in over a gap; the first move onto a widget then sends it the
  // enter.
  m_hover = Under(event);
  if (m_hover != nullptr)
    Send(*m_hover, &IMouseTarget::OnMouseEnter, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
  ILightWidget* capture = m_host.m_inputManager.GetCapture();
  ILightWidget* w = capture != nullptr ? capture : Under(event);
  // The pointer has just left the captured widget: it gets its leave here and, having no hover any
  // more, still gets the move further down.
  if (w != nullptr && w == capture && w->IsMouseOver() && !Hits(*w, event))
  {
    Send(*w, &IMouseTarget::OnMouseLeave, event);
    m_hover = nullptr;
  }
  if (ILightWidget* hover = GetHover())
  {
    if (hover == w)
    {
      Send(*w, &IMouseTarget::OnMouseMove, event);
      return;
    }
    // Cleared before the old widget is told, so that its handler no longer finds itself as the
    // hover.
    m_hover = nullptr;
    hover->GetMouseTarget().OnMouseLeave(CLeaveEvent(event));
  }
  if (w == nullptr)
    return;
  // A captured widget follows the pointer outside its area by moves alone; it becomes the hover
  // again, with an enter, only once the pointer hits it.
  if (w == capture && !Hits(*w, event))
  {
    Send(*w, &IMouseTarget::OnMouseMove, event);
    return;
  }
  // The first event over a new widget is sent as an enter in place of a move; moves start with the
  // next one.
  m_hover = w;
  Send(*w, &IMouseTarget::OnMouseEnter, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
  // Unlike moves, this goes by the point alone and ignores the capture.
  if (ILightWidget* target = Under(event))
    Send(*target, &IMouseTarget::OnMouseHover, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IMouseEvent& event)
{
  ILightWidget* hover = GetHover();
  m_hover = nullptr;
  if (hover != nullptr)
    hover->GetMouseTarget().OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
  ILightWidget* capture = m_host.m_inputManager.GetCapture();
  // Without a capture there is nothing to drag, and the event is dropped.
  if (capture == nullptr)
    return;
  // During a drag only the captured widget is entered and left. Coming back over it sends the
  // enter before the drag; going out sends the drag first and then the leave.
  if (GetHover() == nullptr && Hits(*capture, event))
  {
    m_hover = capture;
    Send(*capture, &IMouseTarget::OnMouseEnter, event);
  }
  Send(*capture, &IMouseTarget::OnMouseDrag, event);
  // The drag's handling may have changed the tree.
  if (GetHover() != nullptr && m_host.InTree(capture) != nullptr && capture->IsMouseOver() && !Hits(*capture, event))
  {
    Send(*capture, &IMouseTarget::OnMouseLeave, event);
    m_hover = nullptr;
  }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
  // The wheel goes to the focused widget, not the one under the pointer, and with the event's
  // position untranslated.
  if (ILightWidget* focus = m_host.m_inputManager.GetFocus())
    focus->GetMouseTarget().OnMouseWheel(event);
}

// Keyboard routing.

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
  // Without a focused widget the key is dropped, here and in the handlers below.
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
  // Also the second half of SetFocus when the view had to ask for the native focus: the widget
  // stored there is told now.
  if (ILightWidget* focus = m_manager.GetFocus())
    focus->GetKeyboardTarget().OnFocusGained(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(const IEvent&)
{
  // Left to the manager, which must forget the focus as well as tell the widget.
  m_manager.OnNativeFocusLost();
}

} // namespace Tessel::GUI
