#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingCaptureObject.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

// The running skin: its timers and cross-thread posts, the relay of state
// changes, opacity, one history step per gesture and context clicks.
namespace Tessel::SkinEngine {
namespace {

using Platform::Cocoa::Testing::RunUntil;
using Serialization::CMemDataObject;
using Tessel::Testing::CFunctionCommand;

// A posted command that counts its runs and its deletions.
class CCountedCommand : public Core::ICommand
{
public:
  CCountedCommand(std::atomic<int>& runs, std::atomic<int>& deletions) : m_runs(runs), m_deletions(deletions) {}
  ~CCountedCommand() override { ++m_deletions; }
  void Execute() override { ++m_runs; }

private:
  std::atomic<int>& m_runs;
  std::atomic<int>& m_deletions;
};

// Counts the steps recorded, with the gain each step saw.
class CRecordingHistory : public Serialization::IHistoryManager
{
public:
  explicit CRecordingHistory(std::function<float()> gain) : m_gain(std::move(gain)) {}
  bool CanRedo() const override { return false; }
  bool CanUndo() const override { return !steps.empty(); }
  void Redo() override {}
  void Undo() override {}
  void RecordState() override { steps.push_back(m_gain()); }
  void UpdateCurrentState() override {}
  void Clear() override { steps.clear(); }
  Core::IEventProvider& GetCanRedoChangedEvent() override { return m_event; }
  Core::IEventProvider& GetCanUndoChangedEvent() override { return m_event; }

  std::vector<float> steps;

private:
  std::function<float()> m_gain;
  Core::CEventProvider m_event;
};

// A skin window whose GUI-thread invoker and run-loop timers the test
// drives by hand.
class CHandDrivenSkinWindow : public CGUISkinWindow
{
public:
  CHandDrivenSkinWindow(System::IThreadInvoker* gui, System::ITimerProvider* timers) : CGUISkinWindow(gui, timers) {}
};

class CGUISkinWindowRunTest : public Testing::CSkinWindowTest
{
protected:
  // The skin window from now on, over m_gui and m_timers.
  CGUISkinWindow& HandDrivenWindow() { return NewSkinWindow<CHandDrivenSkinWindow>(&m_gui, &m_timers); }


  // Posts a command through the model's thread invoker; *ran tells whether
  // it ran.
  void Post(bool* ran)
  {
    *ran = false;
    EXPECT_TRUE(Model().GetThreadInvoker()->InvokeAsync(new CFunctionCommand([ran] { *ran = true; }), true));
  }

  // Runs the GUI thread until what the widget's invoker had queued before
  // the call has run.
  void RunWidgetInvoker()
  {
    bool done = false;
    ASSERT_TRUE(SkinWindow().GetThreadInvoker()->InvokeAsync(new CFunctionCommand([&done] { done = true; }), true));
    ASSERT_TRUE(RunUntil([&done] { return done; }));
  }

  // Outlive the skin window, which the fixture destroys first.
  Tessel::Testing::CQueuedInvoker m_gui;
  Tessel::Testing::CHandTimerProvider m_timers;
  Tessel::Testing::CRecordingCaptureObject m_first;
  Tessel::Testing::CRecordingCaptureObject m_second;
};

// Priority 0 runs the skin's timers (the invoker's period among them) on the
// run loop's timers, 1 and 2 on the threaded timer, which hands its ticks to
// the GUI thread. A skin without the attribute keeps the last priority, and
// the threaded timer then starts with it.
TEST_F(CGUISkinWindowRunTest, TheRefreshPriorityChoosesTheTimersTheSkinRunsOn)
{
  HandDrivenWindow();
  struct CCase
  {
    const char* attributes;
    int priority;
    bool threaded;
  };
  const CCase cases[] = {
    {"", 0, false},
    {R"(refresh_priority="normal")", 1, true},
    {R"(refresh_priority="high")", 2, true},
    {"", 2, true},
    {R"(refresh_priority="none")", 0, false},
    {R"(refresh_priority="normal")", 1, true},
    {"", 1, true},
  };
  int posts = 0;
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(std::string("<SKIN ") + c.attributes + ">");
    ASSERT_TRUE(LoadSkinText(GainSkin(c.attributes)));
    EXPECT_EQ(SkinWindow().GetSkinUI().GetRefreshPriority(), c.priority);
    bool ran = false;
    Post(&ran);
    if (c.threaded)
    {
      EXPECT_TRUE(m_timers.GetTimers().empty()) << "not on the run loop's timers";
      EXPECT_TRUE(RunUntil([&] {
        m_gui.Drain();
        return ran;
      })) << "the threaded timer's ticks reach the GUI thread";
    }
    else
    {
      EXPECT_EQ(m_timers.OnlyPeriod(), CGUISkinWindow::kInvokerPeriodMilliseconds);
      EXPECT_FALSE(ran);
      m_timers.Tick();
      EXPECT_TRUE(ran);
      EXPECT_EQ(m_gui.Posts(), posts) << "the threaded timer is off";
    }
    CloseView();
    EXPECT_TRUE(m_timers.GetTimers().empty());
    m_gui.Discard();
    posts = m_gui.Posts();
  }
}

TEST_F(CGUISkinWindowRunTest, SettingThePriorityItHasAlreadyLeavesTheTimersAlone)
{
  CGUISkinWindow& window = HandDrivenWindow();
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  const int adds = m_timers.GetAdds();
  window.SetRefreshPriority(0);
  EXPECT_EQ(m_timers.GetAdds(), adds) << "not registered again";
  window.SetRefreshPriority(1);
  EXPECT_TRUE(m_timers.GetTimers().empty());
  window.SetRefreshPriority(2);
  EXPECT_TRUE(m_timers.GetTimers().empty());
  window.SetRefreshPriority(0);
  EXPECT_EQ(m_timers.OnlyPeriod(), CGUISkinWindow::kInvokerPeriodMilliseconds);
  EXPECT_EQ(m_timers.GetAdds(), adds + 1);
  window.SetRefreshPriority(0);
  EXPECT_EQ(m_timers.GetAdds(), adds + 1);
  EXPECT_EQ(window.GetSkinUI().GetRefreshPriority(), 0);
}

// Posts from other threads wait for the next period and run there in one
// batch, however many they are, without a message to the GUI thread of
// their own. What is still queued when the skin unloads is deleted unrun.
TEST_F(CGUISkinWindowRunTest, PostsRunInOneBatchPerPeriodAndUnloadingDiscardsTheRest)
{
  HandDrivenWindow();
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  System::IThreadInvoker* invoker = Model().GetThreadInvoker();
  ASSERT_NE(invoker, nullptr);
  constexpr int kThreads = 4;
  constexpr int kPostsPerThread = 250;
  constexpr int kPosts = kThreads * kPostsPerThread;
  std::atomic<int> runs{0};
  std::atomic<int> deletions{0};
  const auto postFromThreads = [&] {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&] {
        for (int i = 0; i < kPostsPerThread; ++i)
          invoker->InvokeAsync(new CCountedCommand(runs, deletions), true);
      });
    for (std::thread& thread : threads)
      thread.join();
  };

  postFromThreads();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(m_gui.Posts(), 0) << "no message to the GUI thread per post";
  m_timers.Tick();
  EXPECT_EQ(runs, kPosts);
  EXPECT_EQ(deletions, kPosts);
  // What a command of the batch posts runs in the same batch.
  invoker->InvokeAsync(new CFunctionCommand([&] { invoker->InvokeAsync(new CCountedCommand(runs, deletions), true); }),
                       true);
  m_timers.Tick();
  EXPECT_EQ(runs, kPosts + 1);
  m_timers.Tick();
  EXPECT_EQ(runs, kPosts + 1);

  postFromThreads();
  CloseView();
  EXPECT_EQ(runs, kPosts + 1) << "unloading runs nothing that waited";
  EXPECT_EQ(deletions, 2 * kPosts + 1);
  m_timers.Tick();
  EXPECT_EQ(runs, kPosts + 1);
  EXPECT_EQ(m_gui.Posts(), 0);
}

// A command posted through a skin's model belongs to that skin: queued
// when it unloads, posted by what its teardown deletes, or posted after it
// is gone, it is deleted unrun and never runs in the next skin, whose own
// posts run as usual.
TEST_F(CGUISkinWindowRunTest, APostBelongsToItsSkinAndIsDroppedWithIt)
{
  // Posts another command when it is deleted unrun.
  class CPostingOnDeletion : public Core::ICommand
  {
  public:
    CPostingOnDeletion(System::IThreadInvoker& invoker, std::atomic<int>& runs, std::atomic<int>& deletions)
      : m_invoker(invoker), m_runs(runs), m_deletions(deletions)
    {
    }
    ~CPostingOnDeletion() override
    {
      ++m_deletions;
      m_invoker.InvokeAsync(new CCountedCommand(m_runs, m_deletions), true);
    }
    void Execute() override { ++m_runs; }

  private:
    System::IThreadInvoker& m_invoker;
    std::atomic<int>& m_runs;
    std::atomic<int>& m_deletions;
  };
  enum EWhen
  {
    kQueuedAtTheUnload,
    kPostedByTheTeardown,
    kPostedAfterTheUnload
  };
  const struct
  {
    const char* name;
    EWhen when;
    int deletions;
  } cases[] = {
    {"queued when the skin unloads", kQueuedAtTheUnload, 1},
    {"posted by a command the unload deletes", kPostedByTheTeardown, 2},
    {"posted after the unload", kPostedAfterTheUnload, 1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    HandDrivenWindow();
    ASSERT_TRUE(LoadSkinText(GainSkin()));
    System::IThreadInvoker* invoker = Model().GetThreadInvoker();
    ASSERT_NE(invoker, nullptr);
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    if (c.when == kQueuedAtTheUnload)
      invoker->InvokeAsync(new CCountedCommand(runs, deletions), true);
    if (c.when == kPostedByTheTeardown)
      invoker->InvokeAsync(new CPostingOnDeletion(*invoker, runs, deletions), true);
    CloseView();
    if (c.when == kPostedAfterTheUnload)
    {
      EXPECT_FALSE(invoker->InvokeAsync(new CCountedCommand(runs, deletions), true));
    }
    EXPECT_EQ(deletions, c.deletions);

    ASSERT_TRUE(LoadSkinText(GainSkin()));
    ASSERT_EQ(Model().GetThreadInvoker(), invoker);
    bool ran = false;
    Post(&ran);
    m_timers.Tick();
    EXPECT_TRUE(ran) << "the next skin's own post";
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deletions, c.deletions);
    CloseView();
  }
}

// The skin's MODEL attributes set the invoker's period; the next skin
// starts from the usual one.
TEST_F(CGUISkinWindowRunTest, TheModelThreadRefreshTimeOfTheSkinSetsThePeriodOfItsPosts)
{
  HandDrivenWindow();
  struct CCase
  {
    const char* attributes;
    int period;
  };
  const CCase cases[] = {
    {R"(model_thread_refresh_time="200")", 200},
    {"", CGUISkinWindow::kInvokerPeriodMilliseconds},
    {R"(refresh_time_ms="100")", 100},
    {R"(refresh_time_ms="100" model_thread_refresh_time="30")", 30},
  };
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(LoadSkinText(GainSkin(c.attributes)));
    EXPECT_EQ(m_timers.OnlyPeriod(), c.period);
    bool ran = false;
    Post(&ran);
    m_timers.Tick();
    EXPECT_TRUE(ran);
    CloseView();
  }
}

// The relay fires once per run of the state-changed command (a persistent
// change, or a plug-in object the owner connected), later, on the GUI
// thread, never inside the change; a plain parameter is not the state.
TEST_F(CGUISkinWindowRunTest, TheStateChangedRelayFiresLaterOnTheGUIThread)
{
  int fired = 0;
  bool changing = false;
  bool firedWhileChanging = false;
  bool firedElsewhere = false;
  const std::thread::id gui = std::this_thread::get_id();
  CFunctionCommand count([&] {
    ++fired;
    firedWhileChanging = firedWhileChanging || changing;
    firedElsewhere = firedElsewhere || std::this_thread::get_id() != gui;
  });
  SkinWindow().GetModelEventRelay().AddListener(&count);
  SkinWindow().GetStateChangedCommand().Execute();
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  RunWidgetInvoker();
  EXPECT_EQ(fired, 0) << "without a view nothing is relayed; restoring the state on open is no change";

  changing = true;
  Set("gain", 5);
  Set("gain", 6);
  Set("view", 7);
  SkinWindow().GetStateChangedCommand().Execute();
  changing = false;
  EXPECT_EQ(fired, 0);
  RunWidgetInvoker();
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(firedWhileChanging);
  EXPECT_FALSE(firedElsewhere);
  SkinWindow().GetModelEventRelay().RemoveListener(&count);
}

// A relay is queued on an invoker that outlives the view, then the window:
// run afterwards, it fires nothing and touches nothing of the window (the
// address sanitizer watches). The next view's relays fire again.
TEST_F(CGUISkinWindowRunTest, ARelayStillQueuedWhenTheViewOrTheWindowGoesNeverFires)
{
  int fired = 0;
  CFunctionCommand count([&] { ++fired; });
  CGUISkinWindow& window = HandDrivenWindow();
  window.GetModelEventRelay().AddListener(&count);
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  Set("gain", 5);
  EXPECT_EQ(m_gui.Queued(), 1);
  CloseView();
  EXPECT_EQ(m_gui.Drain(), 1);
  EXPECT_EQ(fired, 0) << "the view went";

  ASSERT_TRUE(LoadSkinText(GainSkin()));
  Set("gain", 6);
  EXPECT_EQ(m_gui.Drain(), 1);
  EXPECT_EQ(fired, 1) << "the next view's relay";

  Set("gain", 7);
  NewSkinWindow();
  EXPECT_EQ(m_gui.Drain(), 1);
  EXPECT_EQ(fired, 1) << "the window went";
}

NSWindow* NativeWindowOf(CGUISkinWindow& window)
{
  return reinterpret_cast<NSWindow*>(window.GetNativeWindow());
}

// The alpha an opacity gives a native window.
float AlphaOf(float opacity)
{
  return std::min((220.0f * opacity + 35.5f) * 0.0039215689f, 1.0f);
}

// Before the native window exists the opacity is only kept; open starts
// from full opacity; in a window every shown change fires the event once.
// Values beyond [0, 1] are clamped, NaN changes nothing.
TEST_F(CGUISkinWindowRunTest, TheOpacityReachesTheNativeWindowWithinItsRange)
{
  CGUISkinWindow& window = SkinWindow();
  int events = 0;
  CFunctionCommand count([&] { ++events; });
  window.GetOpacityChangedEvent().AddListener(&count);
  window.SetOpacity(0.25f);
  EXPECT_EQ(window.GetOpacity(), 0.25f);
  window.SetOpacity(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(window.GetOpacity(), 0.25f);
  EXPECT_EQ(events, 0);
  EXPECT_EQ([Window() alphaValue], 1.0);

  ASSERT_TRUE(LoadSkinText(GainSkin()));
  EXPECT_EQ(window.GetOpacity(), 1.0f) << "open starts from full opacity";
  EXPECT_EQ(events, 0);
  EXPECT_EQ([Window() alphaValue], 1.0) << "and shows it, whatever the view met on its way in";

  const float inf = std::numeric_limits<float>::infinity();
  struct CCase
  {
    float set;
    float stored;
    bool event;
  };
  const CCase cases[] = {
    {0.5f, 0.5f, true},
    {0.5f, 0.5f, false},
    {0.0f, 0.0f, true},
    {2.0f, 1.0f, true},
    {-1.0f, 0.0f, true},
    {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
    {inf, 1.0f, true},
    {-inf, 0.0f, true},
    {1.0f, 1.0f, true},
  };
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(c.set);
    events = 0;
    window.SetOpacity(c.set);
    EXPECT_EQ(window.GetOpacity(), c.stored);
    EXPECT_NEAR([Window() alphaValue], AlphaOf(c.stored), 1e-6);
    EXPECT_EQ(events, c.event ? 1 : 0);
  }
  window.SetOpacity(0.0f);
  EXPECT_NEAR([Window() alphaValue], 0.139, 0.001) << "never fully transparent";

  // A skin that asks for an opacity shows it from the start; the next skin
  // that asks for none is opaque again.
  CloseView();
  ASSERT_TRUE(LoadSkinText(GainSkin(R"(window.opacity="50%")")));
  EXPECT_EQ(window.GetOpacity(), 0.5f);
  EXPECT_NEAR([Window() alphaValue], AlphaOf(0.5f), 1e-6);
  CloseView();
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  EXPECT_EQ(window.GetOpacity(), 1.0f);
  EXPECT_EQ([Window() alphaValue], 1.0);
  window.GetOpacityChangedEvent().RemoveListener(&count);
}

// The alpha follows the view into another native window (the host's, in
// the editor), and ReapplyOpacity shows it again where it was lost; a
// window that shows no opacity reads as fully opaque.
TEST_F(CGUISkinWindowRunTest, TheOpacityFollowsTheViewIntoAnotherWindowAndIsReappliedThere)
{
  CGUISkinWindow& window = SkinWindow();
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  window.SetOpacity(0.5f);
  NSWindow* other = MakeWindow(NSMakeSize(100, 80));
  GUI::Testing::CHostWidget otherHost;
  otherHost.SetSize(Core::C2DSize(100, 80));
  ASSERT_TRUE(otherHost.CreateInView(SetContent(other, NSMakeSize(100, 80))));
  EXPECT_EQ([other alphaValue], 1.0);

  window.SetParent(otherHost);
  ASSERT_EQ(NativeWindowOf(window), other);
  EXPECT_NEAR([other alphaValue], AlphaOf(0.5f), 1e-6);
  EXPECT_EQ(window.GetOpacity(), 0.5f);

  [other setAlphaValue:1.0];
  EXPECT_EQ(window.GetOpacity(), 1.0f) << "a native window at alpha 1 shows no opacity";
  window.ReapplyOpacity();
  EXPECT_NEAR([other alphaValue], AlphaOf(0.5f), 1e-6);
  EXPECT_EQ(window.GetOpacity(), 0.5f);

  window.SetParent(Host());
  EXPECT_NEAR([Window() alphaValue], AlphaOf(0.5f), 1e-6);
  CloseView();
}

// One history step per user gesture that changed a flagged persistent
// object, however the gestures of two controls nest: a script of steps,
// each with the count of steps recorded after it. A< and A> begin and end
// a gesture of the first control, B< and B> of the second; p changes the
// persistent "gain", v the plain "view", f is a flagged change of a
// plug-in object the owner connected, r restores a saved state (another
// gain), which never counts.
TEST_F(CGUISkinWindowRunTest, NestedGesturesThatChangeTheStateRecordOneHistoryStep)
{
  ASSERT_TRUE(LoadSkinText(GainSkin()));
  CGUISkinWindow& window = SkinWindow();
  window.GetSkinData().ConnectCaptureObject(&m_first);
  window.GetSkinData().ConnectCaptureObject(&m_second);
  CRecordingHistory history([this] { return Value("gain"); });
  window.SetHistoryManager(&history);
  Set("gain", 9);
  CMemDataObject saved;
  ASSERT_TRUE(window.Serialize(saved));
  Set("gain", 1);

  const char* const scripts[] = {
    "A<:0 p:0 p:0 A>:1",
    "A<:0 p:0 B<:0 A>:0 p:0 B>:1",
    "A<:0 B<:0 p:0 B>:0 A>:1",
    "A<:0 v:0 A>:0",
    "A<:0 A>:0",
    "p:0 A<:0 A>:0",
    "A<:0 f:0 A>:1",
    "A<:0 r:0 A>:0",
    "r:0 A<:0 A>:0",
    "A<:0 p:0 A>:1 B<:1 B>:1",
    "A<:0 p:0 A>:1 A<:1 v:1 A>:1 B<:1 p:1 B>:2",
    "A>:0 p:0 A>:0",
  };
  for (const char* script : scripts)
  {
    SCOPED_TRACE(script);
    history.Clear();
    std::istringstream steps(script);
    std::string step;
    while (steps >> step)
    {
      const std::string action = step.substr(0, step.find(':'));
      if (action == "A<")
        m_first.Begin();
      else if (action == "A>")
        m_first.End();
      else if (action == "B<")
        m_second.Begin();
      else if (action == "B>")
        m_second.End();
      else if (action == "p")
        Set("gain", Value("gain") == 1.0f ? 2.0f : 1.0f);
      else if (action == "v")
        Set("view", Value("view") == 3.0f ? 4.0f : 3.0f);
      else if (action == "f")
        window.GetFlaggedChangeCommand().Execute();
      else if (action == "r")
      {
        EXPECT_TRUE(window.DeSerialize(saved));
      }
      EXPECT_EQ(std::to_string(history.steps.size()), step.substr(step.find(':') + 1)) << "after " << action;
    }
    if (!history.steps.empty())
    {
      EXPECT_EQ(history.steps.back(), Value("gain")) << "the state as the gesture left it";
    }
    ASSERT_FALSE(window.GetSkinUI().IsCaptured());
  }

  // Without a history manager a gesture records nothing, and leaves nothing
  // pending for the next.
  window.SetHistoryManager(nullptr);
  m_first.Begin();
  Set("gain", 3);
  m_first.End();
  window.SetHistoryManager(&history);
  history.Clear();
  m_second.Begin();
  m_second.End();
  EXPECT_TRUE(history.steps.empty());
  window.SetHistoryManager(nullptr);
}

// The skin's host, recording the mouse events that reach it.
class CRecordingParent : public GUI::CWidget
{
public:
  class CRecorder : public GUI::CMouseTarget
  {
  public:
    CRecorder() : CMouseTarget(nullptr) {}
    void OnLeftButtonDown(const GUI::IMouseEvent&) override { calls.push_back("left down"); }
    void OnLeftButtonUp(const GUI::IMouseEvent&) override { calls.push_back("left up"); }
    void OnLeftClick(const GUI::IMouseEvent&) override { calls.push_back("left click"); }
    void OnRightButtonDown(const GUI::IMouseEvent&) override { calls.push_back("right down"); }
    void OnRightButtonUp(const GUI::IMouseEvent&) override { calls.push_back("right up"); }
    void OnRightClick(const GUI::IMouseEvent&) override { calls.push_back("right click"); }
    void OnMouseDrag(const GUI::IMouseEvent&) override { calls.push_back("drag"); }

    std::vector<std::string> calls;
  };

  bool CreateInWidget(GUI::IWidget& parent) override { return CreateViewInParent(parent); }
  GUI::IMouseTarget& GetMouseTarget() override { return recorder; }

  CRecorder recorder;
};

// A right click, or a left click with Control, on the skin's own area runs
// the context action; a plain left click (a drag's release included) runs
// nothing. None of the clicks goes on to the default handling, which would
// hand the release to the host a second time; presses, drags and releases
// do.
TEST_F(CGUISkinWindowRunTest, ContextClicksRunTheContextActionAndGoNoFurther)
{
  CRecordingParent parent;
  parent.SetSize(Core::C2DSize(100, 80));
  ASSERT_TRUE(parent.CreateInWidget(Host()));
  const std::string path = WriteSkin(GainSkin());
  ASSERT_NE(PreParse(path), nullptr);
  ASSERT_TRUE(SkinWindow().LoadSkin(parent, path.c_str(), true));
  ASSERT_TRUE(RunUntilDrawn());
  int actions = 0;
  CFunctionCommand action([&] { ++actions; });

  struct CCase
  {
    const char* name;
    NSEventType down;
    NSEventType drag;
    NSEventType up;
    NSUInteger flags;
    int actions;
    std::vector<std::string> reachingHost;
  };
  const CCase cases[] = {
    {"right", NSRightMouseDown, 0, NSRightMouseUp, 0, 1, {"right down", "right up", "right click"}},
    {"Control-left", NSLeftMouseDown, 0, NSLeftMouseUp, NSControlKeyMask, 1, {"left down", "left up", "left click"}},
    {"plain left", NSLeftMouseDown, 0, NSLeftMouseUp, 0, 0, {"left down", "left up", "left click"}},
    {"left drag", NSLeftMouseDown, NSLeftMouseDragged, NSLeftMouseUp, 0, 0,
     {"left down", "drag", "left up", "left click"}},
  };
  for (bool withAction : {true, false})
    for (const CCase& c : cases)
    {
      SCOPED_TRACE(std::string(c.name) + (withAction ? "" : ", no context action"));
      SkinWindow().SetContextAction(withAction ? &action : nullptr);
      actions = 0;
      parent.recorder.calls.clear();
      Mouse(c.down, 10, 10, c.flags);
      if (c.drag != 0)
        Mouse(c.drag, 20, 15, c.flags);
      Mouse(c.up, c.drag != 0 ? 20 : 10, c.drag != 0 ? 15 : 10, c.flags);
      EXPECT_EQ(actions, withAction ? c.actions : 0);
      EXPECT_EQ(parent.recorder.calls, c.reachingHost);
    }
  SkinWindow().SetContextAction(nullptr);
  CloseView();
}

} // namespace
} // namespace Tessel::SkinEngine
