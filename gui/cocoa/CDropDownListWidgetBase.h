#pragma once

#include "foundation/Core/TArgCommand.h"
#include "graphics/IFont.h"
#include "gui/GUI/IDropDownListEventsHandler.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::Widgets {

// A drop-down list of texts, Cocoa's pop-up button. Items are known by
// their position alone and their texts are held by the control. The user's
// choice reaches the derived class's handler in three steps (begin, change,
// end); a choice by program reaches nobody.
// The list opens over the button at a press on it, or at Space, Return,
// Enter or an arrow up or down while the button has the keyboard focus,
// and is tracked as the pop-up menus are (CMenuTracker.h), one list
// whichever way it opened: the opening press's release is passed over, so
// a click shows the list until a click chooses an entry or lands away from
// it (a click away only closes the list), and a press dragged to an entry
// and released there chooses it; Up, Down, Home and End move the highlight
// (from the selected entry when opened from the keyboard), Return and
// Space choose the highlighted entry, Escape closes the list alone, and no
// other key pressed while it is open acts on a window later. A held key
// acts at its press alone: its repeats neither open the list nor choose in
// it. With no list open, Escape on the focused button goes on to the
// window (a dialog's Cancel).
//
// Threads: GUI thread only.
class CDropDownListWidgetBase : public CWidget
{
public:
  ~CDropDownListWidgetBase() override;
  CDropDownListWidgetBase(const CDropDownListWidgetBase&) = delete;
  CDropDownListWidgetBase& operator=(const CDropDownListWidgetBase&) = delete;

  bool CreateInWidget(IWidget& parent) override;

  // Appends an item and answers its index; -1 (logged) without a view. The
  // control keeps one item per text: a text already listed moves to the end
  // (logged), and its new index is answered.
  int AddItem(const char* text);
  // 0 without a view.
  int GetItemCount();
  // Shows the item; an index out of range is logged and changes nothing.
  void SelectItem(int index);
  // Keeps a copy; applied at once, or at creation.
  void SetFont(const Graphics::IFont& font);
  // A sizing hint before a batch of AddItem: nothing to do here.
  int ReserveItems(int itemCount, int textBytes);

protected:
  // 80 x 25, in the keyboard loop; no view until created.
  CDropDownListWidgetBase();

  // Told of the user's choices; asked for anew before each step.
  virtual IDropDownListEventsHandler* GetEventsHandler() = 0;

  // The button's own handling of a left press, and of a key that opens the
  // list, is the list's tracking; Escape goes on to the window.
  void CallNativeDefault(INativeEvent& event) override;

private:
  void OnItemSelected(int index);
  void ApplyFont();

  Core::TArgCommand<CDropDownListWidgetBase, int> m_selectionCommand;
  NativeObjectHandle m_itemTarget = nullptr;
  Graphics::IFont* m_font = nullptr;
};

} // namespace Tessel::GUI::Widgets
