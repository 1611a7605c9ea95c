#pragma once

#include <memory>
#include <optional>

#include "foundation/Core/C2DPoint.h"
#include "graphics/I2DGraphics.h"
#include "graphics/IBitmap.h"
#include "gui/GUI/CNativeKeyboardTarget.h"
#include "gui/GUI/CNativeMouseTarget.h"
#include "gui/GUI/CNativeWidgetEventsHandler.h"
#include "gui/GUI/ICreatableWidget.h"
#include "gui/GUI/IWindowCreateEvent.h"
#include "gui/cocoa/CWidgetBase.h"

namespace Tessel::GUI {

class ILightWidget;

namespace Private {
class COSXMouseEvent;
class COSXNativeDrawEvent;
class COSXNativeNSEvent;
} // namespace Private

// The native widget with a view of its own: an instance of its run-time
// class (base name "CWidget" on NSView for plain widgets, another base name
// and Cocoa class for native controls). It draws its graphics through a
// draw surface, directly or through a 24-bit back buffer, and turns Cocoa's
// mouse, key and modifier events into calls on its mouse and keyboard
// targets, with hover tracking and hit testing against its graphics. By
// default its targets hand everything back to Cocoa; derived classes supply
// graphics (GetGraphics), targets of their own or another Cocoa class.
// Abstract: CreateInWidget belongs to the derived classes, which normally
// call CreateViewInParent.
//
// Button flags live from a press to its release in this view, so a press
// released outside the view still ends in a release and a click.
//
// Threads: GUI thread only; translation, hover tracking and drawing run
// inside Cocoa's event and display cycle.
class CWidget : public CWidgetBase, public virtual ICreatableWidget, protected virtual IWindowProc
{
public:
  CWidget(const CWidget&) = delete;
  CWidget& operator=(const CWidget&) = delete;
  // Deletes the back buffer, then the widget base removes the view.
  ~CWidget() override;

  // CWidgetRoot
  // Alpha below 1, else the graphics' answer, else whether the Cocoa
  // superclass's isOpaque says NO (true without a superclass).
  bool IsTransparent() override;
  // 2 draws through the back buffer; any other type drops it.
  void SetOffscreenType(int type) override;
  // The arrow until another cursor (or none) is set. The arrow is made when
  // first asked for, not with the widget: GNUstep loads every image reader
  // it has for its first cursor, which a widget that never shows (an editor
  // made by a host that renders) does not need.
  ICursor* GetCursor() override;
  void SetCursor(const ICursor* cursor) override;
  // Before the view exists, the graphics take the size too.
  void SetSize(const Core::C2DSize& size) override;

  // IChildCreate
  // In the light widget's hosting widget, the position made relative to it.
  bool CreateInLightWidget(ILightWidget& parent) override;
  // In the window's content view, then the window's content widget (not
  // owned).
  bool CreateInWindow(IWindow& parent) override;
  bool CreateInWidget(IWidget& parent) override = 0;

  // Whether a point (widget coordinates) belongs to the widget for clicks
  // and hover: false when hit testing is off, true when opaque, else the
  // graphics' hit test (true without graphics).
  virtual bool HitTestPoint(const Core::C2DPoint& point);
  // The view was made: the widget-events target's OnOpen; false destroys
  // the view again.
  virtual bool OnOpen(const IWindowCreateEvent& event);
  // drawRect:.
  virtual void Draw(Private::COSXNativeDrawEvent& event);
  // viewDidMoveToWindow.
  virtual void OnMovedToWindow(INativeEvent& event);
  // What the view draws; none by default (the Cocoa superclass draws).
  virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
  virtual IWidgetEventsTarget& GetWidgetEventsTarget() { return m_nativeEventsHandler; }
  virtual IMouseTarget& GetMouseTarget() { return m_nativeMouseTarget; }
  virtual IKeyboardTarget& GetKeyboardTarget() { return m_nativeKeyboardTarget; }

  // Makes the view: an instance of the run-time class baseName on
  // superclass, at the widget's position and size in parent, with its
  // stored visibility, enabling and alpha. Destroys a view made before.
  // False, and no view, when parent is no view, the class cannot be made or
  // OnOpen refuses.
  bool CreateNativeView(NativeViewHandle parent, NativeClassHandle superclass, const char* baseName);
  // A plain "CWidget" view on NSView in parent.
  bool CreateViewInNativeParent(NativeViewHandle parent);
  bool CreateViewInParent(IWidget& parent);
  // The back buffer at the widget's size, made on demand; a buffer of
  // another size is dropped first. Null while a side is 0 or less.
  Graphics::IBitmap* GetBackBuffer();
  int GetOffscreenType() const { return m_offscreenType; }
  bool HasBackBuffer() const { return m_backBuffer != nullptr; }

protected:
  CWidget();

  // CWidgetBase
  NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name) override;
  void OnNativeEvent(INativeEvent& event) override;
  void OnTrackingEvent(INativeEvent& event) override;
  void OnNativeDestroy(INativeEvent& event) override;
  void OnFrameChanged() override;
  void OnHitTest(Private::COSXNativeHitTestEvent& event) override;
  void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
  void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
  void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
  void OnSetEnabled(Private::COSXNativeBoolEvent& event) override;

private:
  friend struct CWidgetMethods;

  using MouseCall = void (IMouseTarget::*)(const IMouseEvent&);

  bool HasNativeTargets();
  // A mouse event of the native one with the buttons held as the view has
  // them, at the position given, when one is.
  Private::COSXMouseEvent MouseEvent(Private::COSXNativeNSEvent& native,
                                     std::optional<Core::C2DPoint> position = std::nullopt) const;
  // A button's press: its flag set, and down unless it is a double click's
  // second press, whose place is kept for the release.
  void TranslatePress(Private::COSXNativeNSEvent& native, bool& buttonDown, std::optional<Core::C2DPoint>& secondPress,
                      MouseCall down);
  // A button's release: up, then a click or double click when the button
  // was pressed in this view (its flag, cleared here). The double click is
  // where its second press was (taken here): a window manager that holds
  // the press in its grab delivers the release where the pointer went
  // since.
  void TranslateRelease(Private::COSXNativeNSEvent& native, bool& buttonDown,
                        std::optional<Core::C2DPoint>& secondPress, MouseCall up, MouseCall click,
                        MouseCall doubleClick);
  void TranslateFlagsChanged(Private::COSXNativeNSEvent& native);

  CNativeWidgetEventsHandler m_nativeEventsHandler;
  CNativeMouseTarget m_nativeMouseTarget;
  CNativeKeyboardTarget m_nativeKeyboardTarget;
  bool m_rightButtonDown = false;
  bool m_leftButtonDown = false;
  // Where a double click's second press was, until its release.
  std::optional<Core::C2DPoint> m_leftSecondPress;
  std::optional<Core::C2DPoint> m_rightSecondPress;
  // Passed to mouse events; other-button presses are not translated.
  bool m_otherButtonDown = false;
  std::uint32_t m_lastModifierFlags = 0;
  std::unique_ptr<Graphics::IBitmap> m_backBuffer;
  int m_offscreenType = 1;
  // No cursor set yet: GetCursor makes the arrow.
  bool m_arrowPending = true;
};

} // namespace Tessel::GUI
