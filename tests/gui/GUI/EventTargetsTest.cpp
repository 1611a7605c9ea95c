/*
 * Checks where mouse, keyboard and widget events go after a target has received them. Three tables
 * list the operations, each row pairing a name with a lambda that makes the call, so the same rows
 * drive both tests. The first test puts a recording target behind the forwarding targets and
 * compares the operation and the address of the event that arrive. The second puts a recording
 * window procedure behind the native targets and counts which events are handed back to it, as the
 * tables' handedBack flags say.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/GUI/CNativeKeyboardTarget.h"
#include "gui/GUI/CNativeMouseTarget.h"
#include "gui/GUI/CNativeWidgetEventsHandler.h"
#include "gui/GUI/CWidgetEventsTarget.h"
#include "tests/gui/GUI/CFakeEvent.h"

using namespace Tessel;
using namespace Tessel::GUI;
using Tessel::Testing::CFakeEvent;
using Tessel::Testing::CRecordingWindowProc;

namespace {

// Records the last operation called on it and the event object it got.
class CRecordingTarget : public IMouseTarget, public IKeyboardTarget, public IWidgetEventsTarget
{
public:
  // Each override passes its own name to Record, so a forwarder that calls the wrong operation on
  // its next target shows up as a wrong name.
  void OnLeftButtonDown(const IMouseEvent& e) override { Record("OnLeftButtonDown", e); }
  void OnLeftButtonUp(const IMouseEvent& e) override { Record("OnLeftButtonUp", e); }
  void OnLeftClick(const IMouseEvent& e) override { Record("OnLeftClick", e); }
  void OnLeftDoubleClick(const IMouseEvent& e) override { Record("OnLeftDoubleClick", e); }
  void OnRightButtonDown(const IMouseEvent& e) override { Record("OnRightButtonDown", e); }
  void OnRightButtonUp(const IMouseEvent& e) override { Record("OnRightButtonUp", e); }
  void OnRightClick(const IMouseEvent& e) override { Record("OnRightClick", e); }
  void OnRightDoubleClick(const IMouseEvent& e) override { Record("OnRightDoubleClick", e); }
  void OnMouseEnter(const IMouseEvent& e) override { Record("OnMouseEnter", e); }
  void OnMouseMove(const IMouseEvent& e) override { Record("OnMouseMove", e); }
  void OnMouseHover(const IMouseEvent& e) override { Record("OnMouseHover", e); }
  void OnMouseLeave(const IMouseEvent& e) override { Record("OnMouseLeave", e); }
  void OnMouseDrag(const IMouseEvent& e) override { Record("OnMouseDrag", e); }
  void OnMouseWheel(const IMouseWheelEvent& e) override { Record("OnMouseWheel", e); }
  void OnKeyDown(const IKeyEvent& e) override { Record("OnKeyDown", e); }
  void OnKeyUp(const IKeyEvent& e) override { Record("OnKeyUp", e); }
  void OnKeyEvent(const IKeyEvent& e) override { Record("OnKeyEvent", e); }
  // Besides being recorded, the call returns the answer the test has set, which shows whether a
  // forwarder passes the result back. OnOpen does the same.
  bool AcceptsKeyEvent(const IKeyEvent& e) override
  {
    Record("AcceptsKeyEvent", e);
    return answer;
  }
  void OnFocusGained(const IEvent& e) override { Record("OnFocusGained", e); }
  void OnFocusLost(const IEvent& e) override { Record("OnFocusLost", e); }
  void OnSizeChanged(const ISizeEvent& e) override { Record("OnSizeChanged", e); }
  void OnPositionChanged(const IPositionEvent& e) override { Record("OnPositionChanged", e); }
  void OnEnableChanged(const IEnableEvent& e) override { Record("OnEnableChanged", e); }
  void OnWidgetEvent(const IEvent& e) override { Record("OnWidgetEvent", e); }
  bool OnOpen(const IWindowCreateEvent& e) override
  {
    Record("OnOpen", e);
    return answer;
  }
  void OnDestroy(const IEvent& e) override { Record("OnDestroy", e); }
  void OnMovedToWindow(const IEvent& e) override { Record("OnMovedToWindow", e); }

  std::string operation;
  // Only the address is kept, so it is good for comparing while the test's event is alive. Tests
  // set it to null before a call to detect that nothing arrived.
  const IEvent* event = nullptr;
  bool answer = true;

private:
  void Record(const char* name, const IEvent& e)
  {
    operation = name;
    event = &e;
  }
};

// One row of the mouse table. The lambda takes the interface, so one row serves the recording,
// forwarding and native targets alike.
struct SMouseCall
{
  const char* name;
  std::function<void(IMouseTarget&, const CFakeEvent&)> call;
  bool handedBack; // by the native default target
};

// Four of the fourteen operations are not handed back: OnRightClick, OnMouseEnter, OnMouseMove and
// OnMouseLeave. A new mouse operation needs a row here to be covered by either test.
const SMouseCall kMouseCalls[] = {
  {"OnLeftButtonDown", [](IMouseTarget& t, const CFakeEvent& e) { t.OnLeftButtonDown(e); }, true},
  {"OnLeftButtonUp", [](IMouseTarget& t, const CFakeEvent& e) { t.OnLeftButtonUp(e); }, true},
  {"OnLeftClick", [](IMouseTarget& t, const CFakeEvent& e) { t.OnLeftClick(e); }, true},
  {"OnLeftDoubleClick", [](IMouseTarget& t, const CFakeEvent& e) { t.OnLeftDoubleClick(e); }, true},
  {"OnRightButtonDown", [](IMouseTarget& t, const CFakeEvent& e) { t.OnRightButtonDown(e); }, true},
  {"OnRightButtonUp", [](IMouseTarget& t, const CFakeEvent& e) { t.OnRightButtonUp(e); }, true},
  {"OnRightClick", [](IMouseTarget& t, const CFakeEvent& e) { t.OnRightClick(e); }, false},
  {"OnRightDoubleClick", [](IMouseTarget& t, const CFakeEvent& e) { t.OnRightDoubleClick(e); }, true},
  {"OnMouseEnter", [](IMouseTarget& t, const CFakeEvent& e) { t.OnMouseEnter(e); }, false},
  {"OnMouseMove", [](IMouseTarget& t, const CFakeEvent& e) { t.OnMouseMove(e); }, false},
  {"OnMouseHover", [](IMouseTarget& t, const CFakeEvent& e) { t.OnMouseHover(e); }, true},
  {"OnMouseLeave", [](IMouseTarget& t, const CFakeEvent& e) { t.OnMouseLeave(e); }, false},
  {"OnMouseDrag", [](IMouseTarget& t, const CFakeEvent& e) { t.OnMouseDrag(e); }, true},
  {"OnMouseWheel", [](IMouseTarget& t, const CFakeEvent& e) { t.OnMouseWheel(e); }, true},
};

// There is no handedBack flag here because the native keyboard target hands back each operation in
// the table. AcceptsKeyEvent returns a value and is tested apart from the rows.
struct SKeyboardCall
{
  const char* name;
  std::function<void(IKeyboardTarget&, const CFakeEvent&)> call;
};

const SKeyboardCall kKeyboardCalls[] = {
  {"OnKeyDown", [](IKeyboardTarget& t, const CFakeEvent& e) { t.OnKeyDown(e); }},
  {"OnKeyUp", [](IKeyboardTarget& t, const CFakeEvent& e) { t.OnKeyUp(e); }},
  {"OnKeyEvent", [](IKeyboardTarget& t, const CFakeEvent& e) { t.OnKeyEvent(e); }},
  {"OnFocusGained", [](IKeyboardTarget& t, const CFakeEvent& e) { t.OnFocusGained(e); }},
  {"OnFocusLost", [](IKeyboardTarget& t, const CFakeEvent& e) { t.OnFocusLost(e); }},
};

struct SWidgetEventsCall
{
  const char* name;
  std::function<void(IWidgetEventsTarget&, const CFakeEvent&)> call;
  // True when the native events handler passes the event to the window procedure.
  bool handedBack;
};

// OnMovedToWindow is the one row that is handed back. The OnOpen lambda drops the returned bool,
// so both tests check that answer separately.
const SWidgetEventsCall kWidgetEventsCalls[] = {
  {"OnSizeChanged", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnSizeChanged(e); }, false},
  {"OnPositionChanged", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnPositionChanged(e); }, false},
  {"OnEnableChanged", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnEnableChanged(e); }, false},
  {"OnWidgetEvent", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnWidgetEvent(e); }, false},
  {"OnOpen", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnOpen(e); }, false},
  {"OnDestroy", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnDestroy(e); }, false},
  {"OnMovedToWindow", [](IWidgetEventsTarget& t, const CFakeEvent& e) { t.OnMovedToWindow(e); }, true},
};

} // namespace

// Each forwarder is tried with a next target, where the same event object must arrive under the
// same operation, and the mouse and keyboard ones also with null, where the call must end quietly.
TEST(EventTargets, ForwardingTargetsPassTheVeryEventObjectOnOrSwallowIt)
{
  CRecordingTarget next;
  CMouseTarget mouse(&next);
  CMouseTarget deadEndMouse(nullptr);
  for (const SMouseCall& c : kMouseCalls)
  {
    SCOPED_TRACE(c.name);
    CFakeEvent event;
    // Cleared first, so that an address left by the previous row cannot pass for a delivery.
    next.event = nullptr;
    c.call(mouse, event);
    // One side is a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(c.name, next.operation);
    // Record stores the address of the IEvent part, so the expected address is converted to that
    // same part. Equality rules out a forwarded copy.
    EXPECT_EQ(static_cast<const IEvent*>(&event), next.event);
    next.event = nullptr;
    c.call(deadEndMouse, event);
    // The recorder is not linked to the dead end, so null here shows only that nothing reached it;
    // the call returning at all shows that a null next target is tolerated.
    EXPECT_EQ(nullptr, next.event);
  }

  CKeyboardTarget keyboard(&next);
  CKeyboardTarget deadEndKeyboard(nullptr);
  for (const SKeyboardCall& c : kKeyboardCalls)
  {
    SCOPED_TRACE(c.name);
    CFakeEvent event;
    next.event = nullptr;
    c.call(keyboard, event);
    EXPECT_EQ(c.name, next.operation);
    EXPECT_EQ(static_cast<const IEvent*>(&event), next.event);
    next.event = nullptr;
    c.call(deadEndKeyboard, event);
    EXPECT_EQ(nullptr, next.event);
  }

  // Keys go to a control only when its next target takes them.
  CFakeEvent key;
  // Both answers are tried, since a forwarder returning a constant would pass with one of them.
  for (const bool answer : {true, false})
  {
    next.answer = answer;
    EXPECT_EQ(answer, keyboard.AcceptsKeyEvent(key));
    EXPECT_EQ(static_cast<const IEvent*>(&key), next.event);
  }
  // The recorder would say yes again, so the false below can come only from the target without a
  // next one.
  next.answer = true;
  EXPECT_FALSE(deadEndKeyboard.AcceptsKeyEvent(key));

  // Takes its next target by reference, unlike the mouse and keyboard targets, so there is no null
  // case to try.
  CWidgetEventsTarget events(next);
  for (const SWidgetEventsCall& c : kWidgetEventsCalls)
  {
    SCOPED_TRACE(c.name);
    CFakeEvent event;
    c.call(events, event);
    // The name differs in each row, so it shows that this call arrived even though next.event is
    // not cleared in this loop.
    EXPECT_EQ(c.name, next.operation);
    EXPECT_EQ(static_cast<const IEvent*>(&event), next.event);
  }
  CFakeEvent open;
  for (const bool answer : {true, false})
  {
    next.answer = answer;
    EXPECT_EQ(answer, events.OnOpen(open));
  }
}

// Checks both directions: an operation marked as handed back reaches the window procedure exactly
// once with the event's native part, and one that is not marked leaves the procedure untouched.
TEST(EventTargets, NativeDefaultTargetsHandBackExactlyTheirOperations)
{
  CRecordingWindowProc procedure;
  CNativeMouseTarget mouse(&procedure);
  for (const SMouseCall& c : kMouseCalls)
  {
    SCOPED_TRACE(c.name);
    CFakeEvent event;
    // The recorder is shared by the three native targets, so the count starts from zero for each
    // row.
    procedure.calls = 0;
    procedure.last = nullptr;
    c.call(mouse, event);
    EXPECT_EQ(c.handedBack ? 1 : 0, procedure.calls);
    // For a row not handed back, last must still be the null set above.
    EXPECT_EQ(c.handedBack ? &event.native : nullptr, procedure.last);
  }

  CNativeKeyboardTarget keyboard(&procedure);
  for (const SKeyboardCall& c : kKeyboardCalls)
  {
    SCOPED_TRACE(c.name);
    CFakeEvent event;
    procedure.calls = 0;
    c.call(keyboard, event);
    EXPECT_EQ(1, procedure.calls);
    EXPECT_EQ(&event.native, procedure.last);
  }
  CFakeEvent key;
  procedure.calls = 0;
  // The question is answered with false by the target itself; asking must not run the window
  // procedure, hence the count of 0.
  EXPECT_FALSE(keyboard.AcceptsKeyEvent(key));
  EXPECT_EQ(0, procedure.calls);

  CNativeWidgetEventsHandler events(&procedure);
  for (const SWidgetEventsCall& c : kWidgetEventsCalls)
  {
    SCOPED_TRACE(c.name);
    CFakeEvent event;
    procedure.calls = 0;
    procedure.last = nullptr;
    c.call(events, event);
    EXPECT_EQ(c.handedBack ? 1 : 0, procedure.calls);
    EXPECT_EQ(c.handedBack ? &event.native : nullptr, procedure.last);
  }
  CFakeEvent open;
  // Opening is allowed by default, and the table row has already shown that OnOpen is not handed
  // back.
  EXPECT_TRUE(events.OnOpen(open));
  CFakeEvent other;
  procedure.calls = 0;
  // OnNativeEvent is not in the table because it is called on the handler itself; it goes to the
  // window procedure once.
  events.OnNativeEvent(other);
  EXPECT_EQ(1, procedure.calls);
  EXPECT_EQ(&other.native, procedure.last);
}
