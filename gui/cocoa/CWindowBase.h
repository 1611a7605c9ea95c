#pragma once

#include <memory>

#include "foundation/Core/TCommand.h"
#include "gui/GUI/CWindowRoot.h"
#include "gui/GUI/IEvent.h"
#include "gui/cocoa/COSXTimerProvider.h"

namespace Tessel::GUI {

class COSXThreadInvoker;
class IWindowCreateEvent;

// The Cocoa half of every toolkit window: makes the NSWindow (or NSPanel) as
// an instance of a run-time subclass whose methods reach this object, keeps
// the root's state in step with it (size on resize, focus on key-window
// changes, the handle on close and deallocation), places the content widget
// in it and gives the window a timer provider and a thread invoker of its
// own.
//
// The native window is released when closed; this object keeps a plain
// pointer to it and forgets it on close, on deallocation (which may come
// inside the close or later, from a pool or an event still holding it) and
// on destruction. Destroyed fires once, by whichever comes first. Windows
// made with it as their parent forget it when it closes or is destroyed.
//
// Threads: the GUI thread. The thread invoker runs on the thread that
// constructed the window.
class CWindowBase : public CWindowRoot, protected virtual IWindowProc
{
public:
  CWindowBase();
  // Forgets and closes a native window without telling anyone (no destroyed,
  // no OnNativeDestroy).
  ~CWindowBase() override;

  // The widget of the window's content view (an adapter when no toolkit
  // widget owns it); null without a window.
  IWidget* GetContentWidget() override;
  // Deletes an owned previous content widget; with a window, the widget's
  // view becomes the window's content and the window takes its size. The
  // window follows the widget's size changes from then on, and forgets a
  // content widget that is deleted before it.
  void SetContentWidget(IWidget* widget, bool owned) override;
  void Close() override;

  System::ITimerProvider* GetTimerProvider() override { return &m_timerProvider; }
  System::IThreadInvoker* GetThreadInvoker() override;

  // Makes the native window at the stored position and size (closing a
  // previous one), of the run-time class baseName + "_" + the superclass's
  // name, with the style mask; a parent window (may be null) holds it as a
  // child at least at its own level. False, with no window, when it cannot
  // be made or the opening is refused.
  bool CreateNativeWindow(NativeWindowHandle parent, NativeClassHandle superclass, const char* baseName,
                          unsigned styleMask);
  // The registered run-time class for the superclass and base name, built
  // through BuildNativeClass the first time; records the superclass.
  NativeClassHandle GetOrBuildNativeClass(NativeClassHandle superclass, const char* baseName);

  // The run-time class's methods reach the window through these.
  struct CNativeMethods;

protected:
  // A native message as the targets and listeners see it.
  class CMessageEvent : public IEvent
  {
  public:
    explicit CMessageEvent(INativeEvent& message) : m_message(message) {}
    INativeEvent& GetNativeEvent() const override { return m_message; }

  private:
    INativeEvent& m_message;
  };

  // A new class of that name below the superclass with the window methods
  // (not registered); derived classes add theirs after.
  virtual NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name);
  // The window observes its own resizing and closing.
  virtual void AttachNativeObservers();
  virtual void DetachNativeObservers();
  virtual void OnNativeDealloc(INativeEvent& event);
  // keyDown: with its NSEvent.
  virtual void OnKeyMessage(INativeEvent& event);
  // The superclass's handling (nothing without a window or superclass).
  void CallNativeDefault(INativeEvent& event) override;
  virtual void OnNativeDestroy(INativeEvent& event);
  virtual void OnNativeEvent(INativeEvent& event);
  virtual void OnResized() {}
  // The answers of acceptsFirstResponder and canBecomeKeyWindow: the
  // superclass's here.
  virtual bool OnAcceptsFirstResponder(INativeEvent& event);
  virtual bool OnCanBecomeKeyWindow(INativeEvent& event);
  virtual void OnWillClose() {}
  // A window manager's close request to a window without the closable
  // style (CloseRequests.h): its Cancel. Closes the window here.
  virtual void OnCloseRequest() { Close(); }
  // The NSThread the thread invoker runs commands on (null for none).
  virtual void SetInvokerThread(NativeObjectHandle thread);
  // The new native window's opening; false has it closed at once.
  virtual bool OnNativeOpen(const IWindowCreateEvent& event);

  // The window's native event procedure, for the default targets.
  IWindowProc* GetWindowProc() { return this; }
  NativeClassHandle GetNativeSuperclass() const { return m_nativeSuperclass; }

private:
  // The root's size from the frame, then OnResized, size changed and the
  // input listeners.
  void HandleResize();
  // The superclass's answer to a BOOL message.
  bool CallNativeAnswer(INativeEvent& event);
  // Tells the root's input listeners.
  void NotifyInputListeners(INativeEvent& event);
  // Forgets the native window after it closed: destroyed, OnNativeDestroy
  // and the observers.
  void ForgetClosedWindow();
  // The content widget's deleted event, when it has one.
  Core::IEventProvider* ContentDeletedEvent();
  void OnContentDeleted();

  NativeClassHandle m_nativeSuperclass = nullptr;
  COSXTimerProvider m_timerProvider;
  std::unique_ptr<COSXThreadInvoker> m_threadInvoker;
  Core::TCommand<CWindowBase> m_contentDeletedCommand;
};

} // namespace Tessel::GUI
