#pragma once

#include "gui/GUI/CNativeKeyboardTarget.h"
#include "gui/GUI/CNativeWidgetEventsHandler.h"
#include "gui/GUI/ICreatableWindow.h"
#include "gui/cocoa/CWindowBase.h"

namespace Tessel::GUI {

class IKeyboardTarget;
class IWidgetEventsTarget;

// A toolkit window that can be made inside a widget, a light widget or
// another window (as a child of the window that holds it), in one of two
// standard kinds: a titled closable window or a utility panel. It closes
// on Escape when asked to, and can run a modal loop. Dialogs derive from it
// and make their native window in CreateInParentWindow.
//
// Threads: the GUI thread.
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
  CWindow();

  // Inside the light widget's host, moved by the light widget's position in
  // it; false outside a hosted tree.
  bool CreateInLightWidget(ILightWidget& parent) override;
  // A child of the window that holds the widget's view.
  bool CreateInWidget(IWidget& parent) override;
  // A child of the other window.
  bool CreateInWindow(IWindow& parent) override;
  // Makes the native window as a child of parent (which may be null),
  // normally through CreateWindow or CreatePanel.
  virtual bool CreateInParentWindow(NativeWindowHandle parent) = 0;

  // The targets of the window's life cycle and keys: the native defaults.
  virtual IWidgetEventsTarget& GetWidgetEventsTarget() { return m_eventsHandler; }
  virtual IKeyboardTarget& GetKeyboardTarget() { return m_keyboardTarget; }

  // A titled, closable window.
  bool CreateWindow(NativeWindowHandle parent);
  // A titled utility panel without zoom and miniaturize buttons and without
  // parent window, at least at the parent's level.
  bool CreatePanel(NativeWindowHandle parent);
  // Runs the application's modal loop for the window until it closes or the
  // loop is stopped otherwise; nothing without a native window.
  void RunModal();
  void Center();
  // Gives the window, once it is the key window, the keys typed at or after
  // since (the time of the gesture that opened it), in their order at the
  // end of the queue; every other event stays. First the key-downs a window
  // passed over unhandled though stamped at or after since (a window
  // manager holds a click in its grab while the keys typed after it go on
  // to the application), each followed by its release; then the keys
  // already waiting in the application's queue (GNUstep names a key's window
  // as it reads the key from the X server, and drops a key read while the
  // keys change windows). The passed-over keys older than since are let go.
  void TakeQueuedKeys(double since);
  // The time of the event being handled (the gesture that opens a window),
  // as the application stamps events; infinity outside of one.
  static double CurrentEventTime();

protected:
  void OnNativeDestroy(INativeEvent& event) override;
  // Escape runs OnEscape when close on Escape is set (at its press, not at
  // a held key's repeat); another key-down is passed over (NotePassedKey).
  void OnNativeEvent(INativeEvent& event) override;
  // Notes a key-down that reached the window unhandled, for a window opened
  // by a gesture made before it (TakeQueuedKeys). A few of the latest are
  // kept.
  static void NotePassedKey(INativeEvent& event);
  // What Escape does when close on Escape is set: closes the window.
  virtual void OnEscape() { Close(); }
  bool OnCanBecomeKeyWindow(INativeEvent&) override { return true; }
  void OnWillClose() override;
  // A close request acts as Escape where Escape closes the window.
  void OnCloseRequest() override;
  bool OnNativeOpen(const IWindowCreateEvent& event) override;
  NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name) override;

private:
  CNativeWidgetEventsHandler m_eventsHandler;
  CNativeKeyboardTarget m_keyboardTarget;
  bool m_modalRunning = false;
};

// Whether the object's native window is the key window.
bool IsInKeyWindow(IObject& object);
// A point of the widget's view in screen coordinates.
void WidgetPointToScreen(IWidget& widget, Core::C2DPoint& point);

} // namespace Tessel::GUI
