#pragma once

#include "foundation/Core/ICapture.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/CWidgetEventsTarget.h"
#include "gui/cocoa/CTextEditBoxBase.h"
#include "gui/cocoa/CWindow.h"

namespace Tessel::GUI {
class CWidgetLayoutCell;
}

namespace Tessel::DataModel::GUIWidgets {

// What the parameter and string fine-edit dialogs share: a utility panel in
// which the user types one object's value into an edit box, placed by its
// opener. The window's whole life is one gesture on the object: it begins
// when the native window opens and ends when it is destroyed, including
// when the dialog is deleted with its window still open (an opener
// destroyed with its skin), so the object is never left captured. Text
// typed and not yet handed over reaches the object inside the gesture,
// however the window closes but by Escape.
//
// The window closes on Return released in the edit box, on Escape, when the
// edit box loses the focus and, one pass of the loop later, when the window
// stops being key. Escape cancels: the typed text is dropped and the object
// gets back the value it had when the window opened, inside the gesture, so
// that the gesture changes nothing (and leaves no undo step). The close for
// a window no longer key is posted to the window's thread invoker so
// that it never runs inside the focus change, and the invoker drops it if
// the window closes or the dialog goes first. Closing twice is harmless;
// the opener owns the dialog and deletes it, the dialog never deletes
// itself.
//
// Threads: the GUI thread.
class CGUISysFineEditDialog : public GUI::CWindow, protected GUI::CWidgetEventsTarget
{
public:
  CGUISysFineEditDialog(const CGUISysFineEditDialog&) = delete;
  CGUISysFineEditDialog& operator=(const CGUISysFineEditDialog&) = delete;
  ~CGUISysFineEditDialog() override;

  // Stops listening to the edit box and the window and hands an edit in
  // progress to the object, inside the gesture, before the window closes.
  void Close() override;
  // A panel: the parent window only sets its least level.
  bool CreateInParentWindow(GUI::NativeWindowHandle parent) override { return CreatePanel(parent); }
  GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }

  // The window's open notification, while its native window is made:
  // begins the gesture, then fills the window with the edit box (all its
  // text selected, the focus in it) and what the dialog adds beside it.
  // False, after the gesture began, when the window has no content widget.
  bool OnOpen(const GUI::IWindowCreateEvent& event) override;
  // The native window is gone: the gesture ends.
  void OnDestroy(const GUI::IEvent& event) override;
  // Posts the close when the window is no longer key.
  void OnWindowFocusChanged();

protected:
  // Neither is owned; gesture must outlive the dialog, editBox is the
  // derived dialog's member.
  CGUISysFineEditDialog(Core::ICapture& gesture, GUI::Widgets::CTextEditBoxBase& editBox);

  // Runs change, which rewrites the edit box's text, without closing the
  // window: rewriting the text ends the field's edit and takes its focus on
  // this platform, which is not the user leaving the box. In the key window
  // the box has the focus and all its text selected again afterwards.
  template <typename TChange>
  void ChangeEditBox(TChange change)
  {
    const bool listening = m_listening;
    m_editBox.GetFocusChangedEvent().RemoveListener(&m_closeCommand);
    change();
    if (HasFocus())
    {
      m_editBox.SetFocus(true);
      m_editBox.SelectAll();
    }
    if (listening)
      m_editBox.GetFocusChangedEvent().AddListener(m_closeCommand);
  }

  // The window's title: the edited object's name (may be null).
  virtual const char* GetEditedName() = 0;
  // Keeps the object's value as the window opens, and gives it back to the
  // object when it changed since (for Escape).
  virtual void KeepOpeningValue() = 0;
  virtual void RestoreOpeningValue() = 0;
  // Sets the edit box's text up, once it is created.
  virtual void PrepareEditBox() {}
  // Creates in content what goes right of the edit box and adds its cells.
  virtual void AddContentBesideEditBox(GUI::IWidget&, GUI::CWidgetLayoutCell&) {}

private:
  // Escape: the edit is dropped, the opening value restored, the window
  // closed.
  void OnEscape() override;
  void AddListeners();
  void RemoveListeners();
  // The window's content area takes the laid-out content's size.
  void FitTo(const Core::C2DSize& content);

  Core::ICapture& m_gesture;
  GUI::Widgets::CTextEditBoxBase& m_editBox;
  Core::TCommand<CGUISysFineEditDialog> m_focusLossCommand{this, &CGUISysFineEditDialog::OnWindowFocusChanged};
  Core::TCommand<CWindowRoot> m_closeCommand{this, &CWindowRoot::Close};
  // The three listeners are registered.
  bool m_listening = false;
};

} // namespace Tessel::DataModel::GUIWidgets
