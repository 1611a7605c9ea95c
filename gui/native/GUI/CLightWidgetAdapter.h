#pragma once

#include "foundation/Core/TCommand.h"
#include "foundation/Core/TOwnership.h"
#include "gui/GUI/CWidgetEventsTarget.h"
#include "gui/GUI/IInputManager.h"
#include "gui/GUI/IKeyboardTarget.h"
#include "gui/GUI/IMouseTarget.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI {

class ILightWidget;

// The native widget that hosts one tree of light widgets: its view draws the
// root's recursive graphics through the back buffer, its size follows the
// root graphics' size and its enabled flag the root's. It keeps the tree's
// keyboard focus and mouse capture, finds the light widget under the
// pointer and routes every mouse and key event of the view to the capture,
// the focus or the widget under the pointer, with the position made
// relative to that widget. The widget the mouse is over (the hover) gets
// enter, move and leave, and its cursor is the adapter's.
//
// Clicks are made here from the button-up that reaches the capture; the
// capture lasts until no button is down. Focus changes go through the
// view's native focus, so a light widget gains the keyboard focus only
// while the view has it.
//
// Focus, capture and hover never point at a light widget that left the
// tree or was destroyed: the tree tells the input manager as a subtree
// leaves, and each held within it is forgotten there, without telling the
// widget (a widget built later at a freed one's address is never taken for
// it, and no event looks through the tree for them). A root the adapter does not own is left
// without host when the adapter goes, unless another adapter has taken it
// since.
//
// Threads: the GUI thread (native event handlers).
class CLightWidgetAdapter : public CWidget, private CWidgetEventsTarget
{
public:
  // The tree's focus and capture; the focus follows the host's native
  // focus.
  class CInputManager : public IInputManager
  {
  public:
    explicit CInputManager(CLightWidgetAdapter& host) : m_host(host) {}

    // The old focus loses it; the new one gains it at once when the host
    // has the native focus, else when the host gains it (asked for here).
    ILightWidget* SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() override { return m_focus; }
    // Stores the capture, nothing else.
    ILightWidget* SetCapture(ILightWidget* widget) override;
    ILightWidget* GetCapture() override { return m_capture; }
    bool IsCaptured(ILightWidget* widget) override { return widget == m_capture; }
    // Forgets the focus, capture and hover within the subtree.
    void OnSubtreeLeaving(ILightWidget& subtree) override;

  private:
    friend class CLightWidgetAdapter;

    CLightWidgetAdapter& m_host;
    ILightWidget* m_focus = nullptr;
    ILightWidget* m_capture = nullptr;
    // Set while the host's native focus is going away: the host is not
    // asked again to give it up.
    bool m_nativeFocusLeaving = false;
  };

  // Routes the view's mouse events to the capture, the widget under the
  // pointer or the focus, and keeps the hover.
  class CMouseTarget : public IMouseTarget
  {
  public:
    CMouseTarget(CLightWidgetAdapter& host, CInputManager& manager) : m_host(host), m_manager(manager) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    // Ignored: clicks are made from the button-up that reaches the capture.
    void OnLeftClick(const IMouseEvent&) override {}
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IMouseEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    // To the focus, unchanged.
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    ILightWidget* GetHover() { return m_hover; }

  private:
    friend class CLightWidgetAdapter;

    using MouseCall = void (IMouseTarget::*)(const IMouseEvent&);

    void ButtonDown(const IMouseEvent& event, MouseCall down);
    void ButtonUp(const IMouseEvent& event, MouseCall up, MouseCall click);
    // The capture, else the widget under the event's position.
    ILightWidget* CaptureOrWidgetAt(const IMouseEvent& event);

    CLightWidgetAdapter& m_host;
    CInputManager& m_manager;
    ILightWidget* m_hover = nullptr;
  };

  // Routes the view's key and focus events to the focus.
  class CKeyboardTarget : public IKeyboardTarget
  {
  public:
    explicit CKeyboardTarget(CInputManager& manager) : m_manager(manager) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyEvent(const IKeyEvent& event) override;
    // False without a focus: the view handles the key itself.
    bool AcceptsKeyEvent(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    // The view lost the native focus: the tree has no focus either.
    void OnFocusLost(const IEvent& event) override;

  private:
    CInputManager& m_manager;
  };

  // Hosts the root, destroyed with the adapter when owned.
  CLightWidgetAdapter(ILightWidget* root, bool owned);
  CLightWidgetAdapter(const CLightWidgetAdapter&) = delete;
  CLightWidgetAdapter& operator=(const CLightWidgetAdapter&) = delete;
  ~CLightWidgetAdapter() override;

  // The light widget that receives the mouse at the point (in the widget's
  // coordinates): the topmost shown descendant strictly inside whose
  // rectangle the point lies, else the widget itself when it is enabled,
  // hit-testable and hit there; null when none. A disabled or
  // hit-test-disabled widget passes the mouse on, but its enabled children
  // can still be found.
  static ILightWidget* FindLightWidgetAt(ILightWidget* widget, const Core::C2DPoint& point);

  // The flag goes to the root too.
  void SetHitTestEnabled(bool enabled) override;
  // Given to the root: the adapter keeps no cursor of its own.
  void SetCursor(const ICursor* cursor) override;
  // The cursor of the light widget the mouse is over; null over none.
  ICursor* GetCursor() override;
  bool CreateInWidget(IWidget& parent) override { return CreateViewInParent(parent); }
  // Over some light widget, while the adapter's own hit testing is on.
  bool HitTestPoint(const Core::C2DPoint& point) override;
  // The root's recursive graphics.
  Graphics::I2DGraphics* GetGraphics() override;
  IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }

  ILightWidget* GetRootWidget() { return m_root.GetObject(); }
  CInputManager& GetInputManager() { return m_inputManager; }
  // The light widget the mouse is over, null when none.
  ILightWidget* GetHover() { return m_mouseTarget.GetHover(); }

private:
  // CWidgetEventsTarget: the root follows the view's size and enabling.
  void OnSizeChanged(const ISizeEvent& event) override;
  void OnEnableChanged(const IEnableEvent& event) override;

  void FollowRootSize();
  void FollowRootEnabled();

  Core::TOwnership<ILightWidget> m_root;
  CInputManager m_inputManager{*this};
  CMouseTarget m_mouseTarget{*this, m_inputManager};
  CKeyboardTarget m_keyboardTarget{m_inputManager};
  Core::TCommand<CLightWidgetAdapter> m_resizeCommand{this, &CLightWidgetAdapter::FollowRootSize};
  Core::TCommand<CLightWidgetAdapter> m_enableCommand{this, &CLightWidgetAdapter::FollowRootEnabled};
};

} // namespace Tessel::GUI
