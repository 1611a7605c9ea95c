#pragma once

#include "foundation/Core/TCommand.h"
#include "foundation/Core/TOwnership.h"
#include "gui/GUI/CWidgetEventsTarget.h"
#include "gui/GUI/IInputManager.h"
#include "gui/GUI/IKeyboardTarget.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IMouseEvent.h"
#include "gui/GUI/IMouseTarget.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI {

// A native widget that hosts one tree of light widgets: it draws the tree
// through its back buffer, keeps the tree's keyboard focus and mouse
// capture, finds the light widget under the pointer and routes every mouse
// and key event of its view to it with the position made relative to it,
// tracks which light widget the pointer is over and shows that widget's
// cursor. The view counts the pointer as inside only over a light widget.
//
// The focus, capture and hover are forgotten as soon as their widget has
// left the tree (removed or destroyed): they are checked against the tree
// before every use, by address only, so a gone widget is never touched.
//
// Threads: the GUI thread.
class CLightWidgetAdapter : public CWidget, private CWidgetEventsTarget
{
public:
  // The focus and capture of the tree.
  class CInputManager : public IInputManager
  {
  public:
    explicit CInputManager(CLightWidgetAdapter& host) : m_host(host) {}

    // The old focus loses it; the new one gains it through the host's
    // native focus (at once when the host has it already).
    ILightWidget* SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() override;
    ILightWidget* SetCapture(ILightWidget* widget) override;
    ILightWidget* GetCapture() override;
    bool IsCaptured(ILightWidget* widget) override { return widget == GetCapture(); }

    // The host's view lost the keyboard focus: the focus goes without
    // asking the host again.
    void OnNativeFocusLost();

  private:
    CLightWidgetAdapter& m_host;
    ILightWidget* m_focus = nullptr;
    ILightWidget* m_capture = nullptr;
  };

  // The leave a widget gets when the pointer passes straight to another
  // one: only the native event, no position ((0, 0)).
  class CLeaveEvent : public IMouseEvent
  {
  public:
    explicit CLeaveEvent(const IMouseEvent& event) : m_event(event) {}

    INativeEvent& GetNativeEvent() const override { return m_event.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }
    bool IsModifierDown(int modifier) const override { return m_event.IsModifierDown(modifier); }
    bool IsButtonDown(int button) const override { return m_event.IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_event.IsAnyButtonDown(); }

  private:
    const IMouseEvent& m_event;
  };

  // Hosts root (deleted with the adapter when owned); the adapter takes the
  // root's size and enabled flag and follows them.
  CLightWidgetAdapter(ILightWidget* root, bool owned);
  // The root is left without host, then deleted when owned.
  ~CLightWidgetAdapter() override;

  // To the root as well.
  void SetHitTestEnabled(bool enabled) override;
  // The root's cursor; the adapter keeps none of its own.
  void SetCursor(const ICursor* cursor) override;
  // The cursor of the light widget the pointer is over; null over none.
  ICursor* GetCursor() override;
  // A plain view inside the parent widget's view.
  bool CreateInWidget(IWidget& parent) override;
  // Over some light widget, while hit testing is on.
  bool HitTestPoint(const Core::C2DPoint& point) override;
  // The tree.
  Graphics::I2DGraphics* GetGraphics() override;
  IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }

  ILightWidget* GetRootWidget() { return m_root.GetObject(); }
  CInputManager& GetInputManager() { return m_inputManager; }
  // The widget the pointer is over; null over none.
  ILightWidget* GetHover();

  // The widget that takes the mouse at point (in widget's coordinates): the
  // topmost shown child strictly containing it that finds one, else the
  // widget itself when enabled, hit-test enabled and hit there. Null for a
  // widget not shown. A disabled widget passes the mouse on while its
  // enabled children can still be found.
  static ILightWidget* FindLightWidgetAt(ILightWidget* widget, const Core::C2DPoint& point);

private:
  // Routes the view's mouse events into the tree.
  class CMouseTarget : public IMouseTarget
  {
  public:
    explicit CMouseTarget(CLightWidgetAdapter& host) : m_host(host) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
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
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    ILightWidget* GetHover();

  private:
    using Call = void (IMouseTarget::*)(const IMouseEvent&);

    // The capture, else the widget under the event's position.
    ILightWidget* CaptureOrUnder(const IMouseEvent& event);
    ILightWidget* Under(const IMouseEvent& event);
    void ButtonDown(const IMouseEvent& event, Call down);
    void ButtonUp(const IMouseEvent& event, Call up, Call click);
    // The call on the widget's mouse target with the event made relative
    // to it.
    static void Send(ILightWidget& widget, Call call, const IMouseEvent& event);
    // Whether the widget is hit at the event's position made relative to it.
    static bool Hits(ILightWidget& widget, const IMouseEvent& event);

    CLightWidgetAdapter& m_host;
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
    // False without a focus: the view then handles the key itself.
    bool AcceptsKeyEvent(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

  private:
    CInputManager& m_manager;
  };

  // CWidgetEventsTarget: the root follows the view's size and enabling.
  void OnSizeChanged(const ISizeEvent& event) override;
  void OnEnableChanged(const IEnableEvent& event) override;

  void FollowRootSize();
  void FollowRootEnabled();
  // The widget when it is still in the tree, else null; compares addresses
  // only.
  ILightWidget* InTree(ILightWidget* widget);

  Core::TOwnership<ILightWidget> m_root;
  CInputManager m_inputManager;
  CMouseTarget m_mouseTarget;
  CKeyboardTarget m_keyboardTarget;
  Core::TCommand<CLightWidgetAdapter> m_resizeCommand;
  Core::TCommand<CLightWidgetAdapter> m_enableCommand;
};

} // namespace Tessel::GUI
