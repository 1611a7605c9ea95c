/*
 * Supplies the state and the do-nothing answers shared by the widget doubles. Setters store a
 * value without raising an event, and getters return what was stored. The fields are public, so a
 * test or a derived double can prepare state without adding to the call counts. The interface is a
 * template parameter and a virtual base, so that a double can also implement a wider interface, as
 * CRecordingButton does, and still hold one copy of it.
 */
#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"
#include "gui/GUI/IEvent.h"
#include "gui/GUI/IWidgetBase.h"

namespace Tessel::Testing {

// The IObject and IWidgetBase parts of a widget double: stored values, and
// counts of the calls that move, resize or show it.
template <typename I>
class TRecordingWidgetBase : public virtual I
{
public:
  // IConstEnable, IEnable
  bool IsEnabled() const override { return enabled; }
  // The same provider serves the enabled, size, visible, focus, alpha and mouse-over events. A
  // double that must tell one apart overrides its getter.
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_events; }
  void SetEnabled(bool value) override { enabled = value; }
  // IConst2DSize, I2DSize
  Core::C2DSize GetSize() const override { return size; }
  Core::IEventProvider& GetSizeChangedEvent() override { return m_events; }
  void SetSize(const Core::C2DSize& value) override
  {
    // Counts calls, not changes: setting the same size twice adds 2.
    ++sizeCalls;
    size = value;
  }
  // IObject
  GUI::NativeWindowHandle GetNativeWindow() override { return nullptr; }
  void SetVisible(bool value) override
  {
    ++visibleCalls;
    visible = value;
  }
  bool IsVisible() const override { return visible; }
  // Follows the widget's own flag; the parents are not asked.
  bool IsShown() override { return visible; }
  Core::IEventProvider& GetVisibleChangedEvent() override { return m_events; }
  void SetPosition(const Core::C2DPoint& value) override
  {
    ++positionCalls;
    position = value;
  }
  // Moves without raising positionCalls, so that count covers SetPosition alone.
  void MoveBy(const Core::C2DPoint& delta) override { position += delta; }
  Core::C2DPoint GetPosition() override { return position; }
  void BringToFront() override {}
  bool IsTransparent() override { return false; }
  void SetFocus(bool) override {}
  bool HasFocus() override { return false; }
  Core::IEventProvider& GetFocusChangedEvent() override { return m_events; }
  void SetAlpha(float value) override { alpha = value; }
  float GetAlpha() const override { return alpha; }
  Core::IEventProvider& GetAlphaChangedEvent() override { return m_events; }
  GUI::IObject::InputEventProvider& GetEventProvider() override { return m_inputEvents; }
  // IWidgetBase
  void SetWantsKeyboardFocus(bool) override {}
  bool WantsKeyboardFocus() const override { return false; }
  bool IsMouseOver() const override { return false; }
  bool HitTest(const Core::C2DPoint&) override { return false; }
  GUI::IWidgetBase::MousePositionEventProvider& GetMousePositionEvent() override { return m_positions; }
  Core::IEventProvider& GetMouseOverChangedEvent() override { return m_events; }
  void SetHitTestEnabled(bool) override {}
  bool IsHitTestEnabled() const override { return true; }
  void InvalidateRect(const Core::C2DRectangle&) override {}
  void Invalidate() override {}
  void SetCursor(const GUI::ICursor*) override {}
  GUI::ICursor* GetCursor() override { return nullptr; }
  Core::C2DPoint GetPositionInHost() override { return positionInHost; }

  bool enabled = true;
  bool visible = true;
  float alpha = 1.0f;
  Core::C2DSize size;
  Core::C2DPoint position;
  // Set by the test; it does not follow position or a parent.
  Core::C2DPoint positionInHost;
  int sizeCalls = 0;
  int visibleCalls = 0;
  int positionCalls = 0;

private:
  Core::CEventProvider m_events;
  // Input and mouse-position events carry an argument, so each needs a provider of its own type.
  Core::TArgEventProvider<const GUI::IEvent&> m_inputEvents;
  Core::TArgEventProvider<const Core::C2DPoint&> m_positions;
};

} // namespace Tessel::Testing
