#pragma once

#include <memory>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/CRGBColor.h"
#include "graphics/IFont.h"
#include "gui/GUI/IChildCreate.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::Platform::Cocoa {
struct TrackingArea;
}

namespace Tessel::GUI::Widgets {

// Shows a text value as the native tool tip of a widget, of a light widget
// (over its part of the host's view) or of a window's content widget: a
// tool-tip rectangle on the view whose owner, a small object of a run-time
// class, answers Cocoa's request for the text only where the attached widget
// is hit. Cocoa asks each time the pointer enters the rectangle, so a changed
// value shows the next time with no other call. The rectangle follows the
// attached object's size-changed event; a light widget moved inside its host
// without that event keeps its rectangle where it was.
//
// The tip shows beside the pointer, within the attached object's rows where
// it fits, never over what the control shows above or below itself
// (platform/cocoa/ToolTipPlacement.h).
//
// GNUstep clips the rectangle to the view and refuses one that is empty
// (the next size change tries again), or any while a tip's delay runs: the
// rectangle is then added once that delay has ended (ToolTipEntries.h).
// An entry of the pointer where the attached widget is not hit gets no tip
// and ends GNUstep's delay; the pointer's moves inside the rectangle are
// then followed, and where it comes onto the widget GNUstep is told of an
// entry there, and shows the tip.
//
// The text value and the attached object must outlive the attachment (the
// tool tip's destruction detaches).
//
// Threads: the GUI thread.
class CTooltipBase : public virtual IChildCreate
{
public:
  // Not owned; null shows no tip.
  explicit CTooltipBase(Core::TIConstValue<const char*>* text);
  CTooltipBase(const CTooltipBase&) = delete;
  CTooltipBase& operator=(const CTooltipBase&) = delete;
  ~CTooltipBase() override;

  // True when the light widget has a host, whose view then holds the
  // rectangle; the size is followed either way.
  bool CreateInLightWidget(ILightWidget& parent) override;
  bool CreateInWidget(IWidget& parent) override;
  // False, and nothing changes, when the window has no content widget.
  bool CreateInWindow(IWindow& parent) override;

  // Removes the rectangle and stops following the attached object.
  void Detach();

  // Kept as a clone; Cocoa's tips draw in the system's font.
  void SetFont(const Graphics::IFont& font);
  // Cocoa's tips use the system's colours and timing.
  void SetBackgroundColor(const Graphics::CRGBColor&) {}
  void SetTextColor(const Graphics::CRGBColor&) {}
  void SetDelay(int) {}
  void SetShowTime(int) {}
  void SetShowOnClick(bool) {}

  // What the owner answers Cocoa for a point of the rectangle's view, in
  // toolkit coordinates: the text's current value where the attached widget
  // is hit, else null (no tip). With a text, the tip about to show is told
  // where the attached object is on the screen.
  const char* GetToolTipString(const Core::C2DPoint& point);

  // For the owner: the pointer's moves (toolkit coordinates of the
  // rectangle's view) inside the rectangle after an entry that got no tip,
  // and its leaving; the end of a tip's delay.
  void OnPointerMoved(const Core::C2DPoint& point);
  void OnPointerLeft();
  void OnToolTipDelayEnded();
  // Follows the pointer's moves inside the rectangle, after an entry that
  // got no tip.
  void FollowPointer();

  // The object Cocoa asks for the text.
  NativeObjectHandle GetNativeOwner() const { return m_owner; }
  // The rectangle's tag on its view; -1 while there is none.
  long GetToolTipTag() const { return m_tag; }
  // The view holding the rectangle; null while there is none.
  NativeViewHandle GetToolTipView() const { return m_tagView; }

private:
  void OnTextChanged() {}
  // Whether the attached object is hit at the point (toolkit coordinates of
  // the current view).
  bool IsHit(const Core::C2DPoint& point);
  void StopFollowingPointer();
  // Whether the tool tip waits for a tip's delay to end, to add its
  // rectangle again.
  void AwaitDelayEnd(bool await);
  void Refresh();
  void ConnectSizeEvents();
  // The view that holds the attached object's rectangle: the widget's, or
  // the light widget's host's; null when there is none.
  NativeViewHandle GetCurrentView();
  // Puts the rectangle (toolkit coordinates of the view) on the view.
  void AddRectangle(NativeViewHandle view, const Core::C2DRectangle& rectangle);
  // The attached object's rectangle in the view's toolkit coordinates;
  // false when there is none.
  bool GetAttachedRectangle(NativeViewHandle view, Core::C2DRectangle& rectangle);
  void AddAttachedRectangle();
  void RemoveRectangle();

  Core::TIConstValue<const char*>* m_text;
  std::unique_ptr<Graphics::IFont> m_font;
  IWidget* m_widget = nullptr;
  ILightWidget* m_lightWidget = nullptr;
  Core::TCommand<CTooltipBase> m_textListener{this, &CTooltipBase::OnTextChanged};
  Core::TCommand<CTooltipBase> m_sizeListener{this, &CTooltipBase::Refresh};
  long m_tag = -1;
  // The view the tag belongs to, retained while it holds the rectangle:
  // removal goes there even after the widget has lost its view (its window
  // closed) or the light widget has changed hosts.
  NativeViewHandle m_tagView = nullptr;
  NativeObjectHandle m_owner = nullptr;
  // The rectangle as added to m_tagView (toolkit coordinates).
  Core::C2DRectangle m_tagRectangle;
  // Over the rectangle while the pointer's moves are followed.
  Platform::Cocoa::TrackingArea* m_follow = nullptr;
  bool m_awaitingDelayEnd = false;
};

} // namespace Tessel::GUI::Widgets
