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
// A press on the button opens the list over it, tracked as the pop-up menus
// are (CMenuTracker.h): the press's release is passed over, so a click
// shows the list until a click chooses an entry or lands away from it, and
// a press dragged to an entry and released there chooses it; Escape closes
// the list alone, and no key pressed while it is open acts on a window
// later.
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

  // The button's own handling of a left press is the list's tracking.
  void CallNativeDefault(INativeEvent& event) override;

private:
  void OnItemSelected(int index);
  void ApplyFont();

  Core::TArgCommand<CDropDownListWidgetBase, int> m_selectionCommand;
  NativeObjectHandle m_itemTarget = nullptr;
  Graphics::IFont* m_font = nullptr;
};

} // namespace Tessel::GUI::Widgets
