#pragma once

#import <AppKit/AppKit.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "tools/tessel_host/SEditorStep.h"
#include "tools/tessel_host/cocoa/CEditorSession.h"

namespace Tessel::Platform::Cocoa {

class CXTestInput;

// The steps of an editor session played out from a timer of every loop the
// application runs (its own, a menu's tracking, a modal panel's), one phase
// a tick. The first steps may answer what the editor shows while it opens.
//
// Threads: the main thread only.
class CScriptPlayer
{
public:
  // The target presses the buttons of panels and alerts (okPanel:,
  // cancelPanel:, clickButton:) from their own loops.
  CScriptPlayer(const CEditorSession::SOptions& options, NSObject* target, CXTestInput& input);
  ~CScriptPlayer() { [m_pressed release]; }
  CScriptPlayer(const CScriptPlayer&) = delete;
  CScriptPlayer& operator=(const CScriptPlayer&) = delete;

  bool IsFinished() const { return m_finished; }
  bool Failed() const { return m_failed; }

  void Tick();

  // While the editor opens: a box it shows is reported, and answered by the
  // script's first steps when they are its answers.
  void StartOpening();

  // Goes on with the editor settled.
  void Opened(NSWindow* editor);

private:
  using Clock = std::chrono::steady_clock;

  enum class EPhase
  {
    kOpening,
    kSettle,
    kAwaitClear,
    kWaiting,
    kAwaitMenu,
    kAwaitLeave,
    kAwaitHighlight,
    kAwaitPanel,
    kAwaitAlert,
    kAwaitGone,
  };

  // The final snapshot stands after the script's steps.
  std::size_t StepCount() const { return m_options.steps.size() + (m_options.snapshot.empty() ? 0 : 1); }
  const SEditorStep& Current() const;
  bool IsFinalSnapshot() const { return m_index == m_options.steps.size(); }

  std::string Where() const;
  void EnterPhase(EPhase phase);
  void RestartWait();
  // The step limit, as "4 s".
  std::string Limit() const;
  void CheckLimit(const std::string& what, const std::string& when = "");

  // A wait on what the script needs (a menu, panel or alert to open, one
  // open to go), said at once when asked (whoever reads the run as it goes
  // need not wait out the limit to learn it), and ended by the limit.
  void Await(const std::string& what, const std::string& when = "");
  void StartSettling();

  // Until the application has taken every event the input caused; then
  // the hand's next change, if the step has more.
  void Settle();

  // The step at m_index: a menu's or a panel's once it is open, a wait at
  // once, the others (and the final snapshot, and the end) once nothing is
  // open that would take their input.
  void Begin();

  // Input, a snapshot and the end wait for menus and panels to go.
  void AwaitClear();

  // Ends the process: what is open cannot be unwound from here.
  void Abandon(const std::string& message);
  void Fail();

  // A point of the editor on the screen, from its top-left corner.
  NSPoint ScreenPoint(int x, int y) const;
  void MoveTo(NSPoint point);

  // A step's input as the hand's changes, each played once the application
  // has taken the events of the one before: while GNUstep takes an event it
  // may run a nested loop (its first button press of a run asks the
  // notification daemon for the mouse settings), which would take the
  // events that follow before it. A change played with the next one makes a
  // double click's second click come in time.
  void Play(const SEditorStep& step);
  void StartChanges();
  void Move(NSPoint point);
  void Button(unsigned button, bool down, bool withNext = false);

  // The next change, and those played with it.
  void PlayChanges();
  static std::vector<std::string> SplitPath(const std::string& text);
  void AwaitMenu();
  void AwaitLeave();

  // GNUstep's menus follow the real pointer as events come: an item is
  // highlighted (a submenu's opened) once the pointer rests over it.
  void MoveToItem(NSInteger index);

  // Over the item: a submenu's item leads on into the submenu, the last one
  // is clicked.
  void AwaitHighlight();
  void AwaitPanel();
  void AwaitAlert();

  // The file panel's step: the file named for "answer" then OK, or Cancel.
  void AnswerPanel(NSSavePanel* panel, const SEditorStep& step);

  // An alert's button that Return presses; false (the run abandoned) when
  // it has none.
  bool PressDefault(NSWindow* box);

  // Pressed from the box's own loop, never from this timer: what the press
  // opens (an alert asking to replace a file) runs its loop there, where
  // this timer still ticks. The loop is woken once the press has run.
  void Press(NSWindow* box, SEL action, id argument = nil);

  // The pressed box has closed and its modal loop has ended; one left
  // running (stopped while no event came) is woken.
  bool IsPressedGone();
  // The pressed box stays under an alert that the press opened (a save
  // panel's question whether to replace a file), for the next step.
  bool IsPressedAsking() const;

  // A box the editor shows while it opens is reported once; the script's
  // next step answers it when it is its answer, else the run ends after the
  // step limit. Only modal loops tick while the editor opens.
  void Opening();
  bool Snapshot(const std::string& path);

  const CEditorSession::SOptions& m_options;
  NSObject* m_target;
  NSWindow* m_editor = nil;
  CXTestInput& m_input;
  EPhase m_phase = EPhase::kSettle;
  Clock::time_point m_phaseStart = Clock::now();
  // The wait of this phase was said.
  bool m_waitSaid = false;
  Clock::time_point m_lastTick = Clock::now();
  std::size_t m_index = 0;
  bool m_started = false;
  bool m_raised = false;
  int m_quiet = 0;
  // One change of the hand: the pointer moved to a point of the screen, a
  // button or key down or up.
  struct SChange
  {
    enum EType
    {
      kMove,
      kButton,
      kKey,
    } type;
    int x, y;
    unsigned code;
    bool down;
    bool withNext = false;
    // A release skipped while a pop-up menu is shown.
    bool holdForMenu = false;
  };
  std::vector<SChange> m_changes;
  std::size_t m_nextChange = 0;
  // The button held down over an open pop-up menu; 0 for none.
  unsigned m_heldButton = 0;
  std::vector<std::string> m_path;
  std::size_t m_pathIndex = 0;
  NSMenu* m_menu = nil;
  NSInteger m_item = -1;
  bool m_finished = false;
  bool m_failed = false;
  // The box pressed last, retained until it has gone.
  NSWindow* m_pressed = nil;
  // The box reported while the editor opens, with what it showed.
  NSWindow* m_reported = nil;
  std::string m_reportedText;
};

} // namespace Tessel::Platform::Cocoa
