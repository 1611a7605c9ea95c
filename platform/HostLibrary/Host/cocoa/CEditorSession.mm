#include "platform/HostLibrary/Host/cocoa/CEditorSession.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/cocoa/CXTestInput.h"
#include "platform/HostLibrary/Host/cocoa/HostWindows.h"
#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/PerformThenWake.h"
#include "platform/cocoa/ViewPictures.h"

namespace Tessel::Platform::Cocoa {
namespace {

using EKind = SEditorStep::EKind;
using Clock = std::chrono::steady_clock;
using HostLibrary::SViewRect;

constexpr double kTickSeconds = 0.01;
// Where the host window's content stands: its top-left corner, from the
// screen's.
constexpr double kWindowLeft = 40;
constexpr double kWindowTop = 60;
// A drag moves the pointer in this many motions, as a hand does.
constexpr int kDragMotions = 8;
// Ticks without unread events after which the application has taken what
// the input caused.
constexpr int kQuietTicks = 3;
constexpr std::chrono::milliseconds kLongestTickGap{250};

NSString* ToNSString(const std::string& text)
{
  NSString* string = [NSString stringWithUTF8String:text.c_str()];
  return string != nil ? string : @"";
}

std::string ToString(NSString* text)
{
  return text == nil ? std::string() : std::string([text UTF8String]);
}

// The menu a view shows; nil for another view.
NSMenu* MenuOf(NSView* view)
{
  if (![view isKindOfClass:[NSMenuView class]])
    return nil;
  id menuView = view;
  return [menuView menu];
}

// The pop-up menu shown last: a visible window holding a menu view.
NSMenu* ShownMenu()
{
  NSArray* windows = [NSApp windows];
  NSMenu* shown = nil;
  for (NSUInteger w = 0; w < [windows count]; ++w)
  {
    NSWindow* window = [windows objectAtIndex:w];
    if (![window isVisible])
      continue;
    NSView* content = [window contentView];
    NSMenu* menu = MenuOf(content);
    NSArray* views = [content subviews];
    for (NSUInteger v = 0; menu == nil && v < [views count]; ++v)
      menu = MenuOf([views objectAtIndex:v]);
    if (menu != nil && menu != [NSApp mainMenu] && [menu supermenu] == nil)
      shown = menu;
  }
  return shown;
}

bool IsMenuShown(NSMenu* menu)
{
  NSMenuView* view = [menu menuRepresentation];
  return view != nil && [[view window] isVisible];
}

// The open file panel; nil for none.
NSSavePanel* OpenFilePanel()
{
  NSArray* windows = [NSApp windows];
  for (NSUInteger w = 0; w < [windows count]; ++w)
  {
    NSWindow* window = [windows objectAtIndex:w];
    if ([window isVisible] && [window isKindOfClass:[NSSavePanel class]])
      return (NSSavePanel*)window;
  }
  return nil;
}

// What is open that takes the user's input from the editor: "" for nothing.
std::string OpenThing()
{
  if (ShownMenu() != nil)
    return "a pop-up menu";
  if (OpenFilePanel() != nil)
    return "a file panel";
  if ([NSApp modalWindow] != nil)
    return "an alert or dialog";

  return "";
}

// The editor's window: the host window's child (GNUstep lists a window's
// children only when they were added as such, not when they named it their
// parent).
NSWindow* ChildWindowOf(NSWindow* parent)
{
  NSArray* windows = [NSApp windows];
  for (NSUInteger w = 0; w < [windows count]; ++w)
  {
    NSWindow* window = [windows objectAtIndex:w];
    if ([window parentWindow] == parent)
      return window;
  }
  return nil;
}

// Puts the editor's window above the host's, which the application's start
// brings to the front as its key window.
void RaiseEditor(NSWindow* editor)
{
  [editor orderWindow:NSWindowAbove relativeTo:[[editor parentWindow] windowNumber]];
}

// The shown window of the running modal session: an alert, a dialog or a
// file panel; nil for none.
NSWindow* ModalBox()
{
  NSWindow* box = [NSApp modalWindow];
  return [box isVisible] ? box : nil;
}

bool IsFilePanel(NSWindow* box)
{
  return [box isKindOfClass:[NSSavePanel class]];
}

// The texts a box shows, in the order of its views: an alert's title, then
// its message.
void CollectTexts(NSView* view, std::vector<std::string>& texts)
{
  if ([view isKindOfClass:[NSTextField class]])
  {
    const std::string text = ToString([(NSTextField*)view stringValue]);
    if (!text.empty())
      texts.push_back(text);
  }
  NSArray* views = [view subviews];
  for (NSUInteger v = 0; v < [views count]; ++v)
    CollectTexts([views objectAtIndex:v], texts);
}

// A box as the run reports it: a file panel by its title, another box by
// its texts.
std::string Describe(NSWindow* box)
{
  if (IsFilePanel(box))
    return "a file panel \"" + ToString([box title]) + "\"";
  std::vector<std::string> texts;
  CollectTexts([box contentView], texts);
  std::string description = "an alert or dialog";
  for (std::size_t t = 0; t < texts.size(); ++t)
    description += (t == 0 ? " \"" : t == 1 ? ": \"" : " \"") + texts[t] + "\"";
  return description;
}

// The button that Return presses in a box (an alert's default button); nil
// for none.
NSButton* DefaultButton(NSView* view)
{
  if ([view isKindOfClass:[NSButton class]] && [[(NSButton*)view keyEquivalent] isEqualToString:@"\r"])
    return (NSButton*)view;
  NSArray* views = [view subviews];
  for (NSUInteger v = 0; v < [views count]; ++v)
    if (NSButton* button = DefaultButton([views objectAtIndex:v]))
      return button;
  return nil;
}


} // namespace
} // namespace Tessel::Platform::Cocoa

// The timer's and the host window's target, and the application's delegate:
// GNUstep takes the program's arguments for files to open as it starts
// (an alert for each it cannot open), which are the host's arguments here.
// It also presses the buttons of panels and alerts for the script.
@interface TesselEditorSessionTarget : NSObject
@end

namespace Tessel::Platform::Cocoa {
namespace {

// The steps played out from a timer of every loop the application runs (its
// own, a menu's tracking, a modal panel's), one phase a tick. The first
// steps may answer what the editor shows while it opens.
class CScriptPlayer
{
public:
  CScriptPlayer(const CEditorSession::SOptions& options, TesselEditorSessionTarget* target, CXTestInput& input)
    : m_options(options), m_target(target), m_input(input)
  {
  }
  ~CScriptPlayer() { [m_pressed release]; }
  CScriptPlayer(const CScriptPlayer&) = delete;
  CScriptPlayer& operator=(const CScriptPlayer&) = delete;

  bool IsFinished() const { return m_finished; }
  bool Failed() const { return m_failed; }

  void Tick()
  {
    if (m_finished)
      return;
    // Time the application spent away from its loops (a panel or menu
    // loading, say) counts against no step: a step waits on the
    // application, and a stalled one never ticks at all.
    const Clock::time_point now = Clock::now();
    if (now - m_lastTick > kLongestTickGap)
      m_phaseStart += now - m_lastTick;
    m_lastTick = now;

    switch (m_phase)
    {
    case EPhase::kOpening:
      Opening();
      break;
    case EPhase::kSettle:
      Settle();
      break;
    case EPhase::kAwaitClear:
      AwaitClear();
      break;
    case EPhase::kWaiting:
      if (Clock::now() - m_phaseStart >= std::chrono::milliseconds(Current().milliseconds))
        StartSettling();
      break;
    case EPhase::kAwaitMenu:
      AwaitMenu();
      break;
    case EPhase::kAwaitLeave:
      AwaitLeave();
      break;
    case EPhase::kAwaitHighlight:
      AwaitHighlight();
      break;
    case EPhase::kAwaitPanel:
      AwaitPanel();
      break;
    case EPhase::kAwaitAlert:
      AwaitAlert();
      break;
    case EPhase::kAwaitGone:
      if (IsPressedGone())
        StartSettling();
      else
        CheckLimit(IsFilePanel(m_pressed) ? "the file panel did not close" : "the alert did not close");
      break;
    }
  }

  // While the editor opens: a box it shows is reported, and answered by the
  // script's first steps when they are its answers.
  void StartOpening()
  {
    m_index = 0;
    EnterPhase(EPhase::kOpening);
  }

  // Goes on with the editor settled.
  void Opened(NSWindow* editor)
  {
    m_editor = editor;
    m_input.Sync();
    EnterPhase(EPhase::kSettle);
  }

private:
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
  const SEditorStep& Current() const
  {
    static const SEditorStep kNone;
    return m_index < m_options.steps.size() ? m_options.steps[m_index] : kNone;
  }
  bool IsFinalSnapshot() const { return m_index == m_options.steps.size(); }

  std::string Where() const
  {
    if (m_index >= m_options.steps.size())
      return m_options.script.empty() ? std::string("the editor") : "the end of \"" + m_options.script + "\"";
    return "\"" + m_options.script + "\":" + std::to_string(Current().line);
  }

  void EnterPhase(EPhase phase)
  {
    m_phase = phase;
    m_phaseStart = Clock::now();
    m_quiet = 0;
  }

  void CheckLimit(const std::string& what, const std::string& when = "")
  {
    if (std::chrono::duration<double>(Clock::now() - m_phaseStart).count() > m_options.stepLimitSeconds)
    {
      char limit[32];
      std::snprintf(limit, sizeof(limit), "%g", m_options.stepLimitSeconds);
      Abandon(what + " within " + limit + " s" + when);
    }
  }

  void StartSettling()
  {
    m_input.Sync();
    EnterPhase(EPhase::kSettle);
  }

  // Until the application has taken every event the input caused; then
  // the hand's next change, if the step has more.
  void Settle()
  {
    m_quiet = m_input.HasUnreadEvents() ? 0 : m_quiet + 1;
    if (m_quiet < kQuietTicks)
    {
      CheckLimit("the editor did not settle");
      return;
    }
    if (m_nextChange < m_changes.size())
    {
      PlayChanges();
      StartSettling();
      return;
    }
    // The first settling is the editor's, before any step, with its window
    // raised once the application runs.
    if (!m_started)
    {
      m_started = true;
      RaiseEditor(m_editor);
      StartSettling();
      return;
    }
    if (m_raised)
      ++m_index;
    m_raised = true;
    Begin();
  }

  // The step at m_index: a menu's or a panel's once it is open, a wait at
  // once, the others (and the final snapshot, and the end) once nothing is
  // open that would take their input.
  void Begin()
  {
    const EKind kind = m_index < m_options.steps.size() ? Current().kind : EKind::kSnapshot;
    if (kind == EKind::kChoose)
    {
      m_path = SplitPath(Current().text);
      m_pathIndex = 0;
      m_menu = nil;
      EnterPhase(EPhase::kAwaitMenu);
      AwaitMenu();
    }
    else if (kind == EKind::kAnswer || kind == EKind::kCancel)
    {
      EnterPhase(EPhase::kAwaitPanel);
      AwaitPanel();
    }
    else if (kind == EKind::kOk)
    {
      EnterPhase(EPhase::kAwaitAlert);
      AwaitAlert();
    }
    else if (kind == EKind::kWait)
    {
      EnterPhase(EPhase::kWaiting);
    }
    else
    {
      EnterPhase(EPhase::kAwaitClear);
      AwaitClear();
    }
  }

  // Input, a snapshot and the end wait for menus and panels to go.
  void AwaitClear()
  {
    const std::string open = OpenThing();
    if (!open.empty())
    {
      CheckLimit(open + " is still open");
      return;
    }
    // A menu that closed by itself leaves no button down; the step goes on
    // at the next tick.
    if (m_heldButton != 0)
    {
      m_input.Button(m_heldButton, false);
      m_input.Sync();
      m_heldButton = 0;
      return;
    }
    if (m_index >= StepCount())
    {
      m_finished = true;
      return;
    }
    if (IsFinalSnapshot() || Current().kind == EKind::kSnapshot)
    {
      if (!Snapshot(IsFinalSnapshot() ? m_options.snapshot : Current().text))
      {
        Fail();
        return;
      }
    }
    else
    {
      Play(Current());
    }
    StartSettling();
  }

  // Ends the process: what is open cannot be unwound from here.
  void Abandon(const std::string& message)
  {
    // No button stays down on the display after the run.
    if (m_heldButton != 0)
    {
      m_input.Button(m_heldButton, false);
      m_input.Sync();
    }
    m_options.abandon(Where() + ": " + message);
    Fail();
  }

  void Fail()
  {
    m_failed = true;
    m_finished = true;
  }

  // A point of the editor on the screen, from its top-left corner.
  NSPoint ScreenPoint(int x, int y) const
  {
    const NSRect content = [m_editor contentRectForFrameRect:[m_editor frame]];
    const double screenHeight = [[NSScreen mainScreen] frame].size.height;
    return NSMakePoint(NSMinX(content) + x, screenHeight - NSMaxY(content) + y);
  }

  void MoveTo(NSPoint point) { m_input.MoveTo(static_cast<int>(point.x), static_cast<int>(point.y)); }

  // A step's input as the hand's changes, each played once the application
  // has taken the events of the one before: while GNUstep takes an event it
  // may run a nested loop (its first button press of a run asks the
  // notification daemon for the mouse settings), which would take the
  // events that follow before it. A change played with the next one makes a
  // double click's second click come in time.
  void Play(const SEditorStep& step)
  {
    // Above its host window, which a closed panel or alert may have
    // brought to the front, as a window manager keeps a child window.
    RaiseEditor(m_editor);
    StartChanges();
    const NSPoint at = ScreenPoint(step.x, step.y);
    Move(at);
    const auto press = [this](unsigned button, bool holdForMenu = false) {
      Button(button, true);
      Button(button, false);
      m_changes.back().holdForMenu = holdForMenu;
    };
    switch (step.kind)
    {
    case EKind::kClick:
      press(CXTestInput::kLeft, true);
      break;
    case EKind::kDoubleClick:
      Button(CXTestInput::kLeft, true);
      Button(CXTestInput::kLeft, false, true);
      Button(CXTestInput::kLeft, true, true);
      Button(CXTestInput::kLeft, false);
      break;
    case EKind::kRightClick:
      press(CXTestInput::kRight, true);
      break;
    case EKind::kWheel:
      for (int i = 0; i < std::abs(step.dy); ++i)
        press(step.dy > 0 ? CXTestInput::kWheelUp : CXTestInput::kWheelDown);
      break;
    case EKind::kDrag:
    {
      const std::pair<std::uint32_t, CXTestInput::EKey> keys[] = {{SEditorStep::kShift, CXTestInput::kShiftKey},
                                                                  {SEditorStep::kControl, CXTestInput::kControlKey},
                                                                  {SEditorStep::kAlt, CXTestInput::kAltKey}};
      for (const auto& [bit, key] : keys)
        if ((step.keys & bit) != 0)
          m_changes.push_back({SChange::kKey, 0, 0, key, true});
      Button(CXTestInput::kLeft, true);
      for (int i = 1; i <= kDragMotions; ++i)
        Move(NSMakePoint(at.x + step.dx * i / kDragMotions, at.y + step.dy * i / kDragMotions));
      Button(CXTestInput::kLeft, false);
      for (const auto& [bit, key] : keys)
        if ((step.keys & bit) != 0)
          m_changes.push_back({SChange::kKey, 0, 0, key, false});
      break;
    }
    default:
      break;
    }
    PlayChanges();
  }

  void StartChanges()
  {
    m_changes.clear();
    m_nextChange = 0;
  }
  void Move(NSPoint point)
  {
    m_changes.push_back({SChange::kMove, static_cast<int>(point.x), static_cast<int>(point.y), 0, false});
  }
  void Button(unsigned button, bool down, bool withNext = false)
  {
    m_changes.push_back({SChange::kButton, 0, 0, button, down, withNext});
  }

  // The next change, and those played with it.
  void PlayChanges()
  {
    while (m_nextChange < m_changes.size())
    {
      const SChange& change = m_changes[m_nextChange++];
      // GNUstep's pop-up menus are NeXT's: one opened by a press closes at
      // the release, choosing the item under the pointer. The button stays
      // down for the step that chooses.
      if (change.holdForMenu && ShownMenu() != nil)
      {
        m_heldButton = change.code;
        break;
      }
      if (change.type == SChange::kMove)
        m_input.MoveTo(change.x, change.y);
      else if (change.type == SChange::kButton)
        m_input.Button(change.code, change.down);
      else
        m_input.Key(static_cast<CXTestInput::EKey>(change.code), change.down);
      if (!change.withNext)
        break;
    }
  }

  static std::vector<std::string> SplitPath(const std::string& text)
  {
    std::vector<std::string> path;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(" > ", start)) != std::string::npos; start = at + 3)
      path.push_back(text.substr(start, at - start));
    path.push_back(text.substr(start));
    return path;
  }

  void AwaitMenu()
  {
    if (m_menu == nil)
      m_menu = ShownMenu();
    if (m_menu == nil || !IsMenuShown(m_menu))
    {
      // GNUstep keeps the menus of an inactive application hidden.
      if (![NSApp isActive])
        [NSApp activateIgnoringOtherApps:YES];
      CheckLimit(m_pathIndex == 0 ? "no pop-up menu opened" : "the submenu did not open");
      return;
    }
    const std::string& title = m_path[m_pathIndex];
    const NSInteger index = [m_menu indexOfItemWithTitle:ToNSString(title)];
    if (index < 0)
    {
      std::vector<std::string> titles;
      for (NSInteger i = 0; i < [m_menu numberOfItems]; ++i)
        if (![[m_menu itemAtIndex:i] isSeparatorItem])
          titles.push_back("\"" + ToString([[m_menu itemAtIndex:i] title]) + "\"");
      std::string list;
      for (const std::string& t : titles)
        list += (list.empty() ? "" : ", ") + t;
      Abandon("the open menu has no item \"" + title + "\"; it has " + list);
      return;
    }
    if (m_pathIndex + 1 < m_path.size() && ![[m_menu itemAtIndex:index] hasSubmenu])
    {
      Abandon("the menu item \"" + title + "\" has no submenu");
      return;
    }
    m_item = index;
    // A menu that opens with the item under the pointer shows it
    // highlighted with its submenu closed: the pointer goes over another
    // item first, as a hand does, and comes back.
    NSMenuItem* item = [m_menu itemAtIndex:index];
    if ([[m_menu menuRepresentation] highlightedItemIndex] == index && [item hasSubmenu] &&
        !IsMenuShown([item submenu]) && [m_menu numberOfItems] > 1)
    {
      MoveToItem(index > 0 ? index - 1 : index + 1);
      EnterPhase(EPhase::kAwaitLeave);
      return;
    }
    MoveToItem(index);
    EnterPhase(EPhase::kAwaitHighlight);
  }

  void AwaitLeave()
  {
    if ([[m_menu menuRepresentation] highlightedItemIndex] == m_item)
    {
      CheckLimit("the menu item \"" + m_path[m_pathIndex] + "\" stayed highlighted");
      return;
    }
    MoveToItem(m_item);
    EnterPhase(EPhase::kAwaitHighlight);
  }

  // GNUstep's menus follow the real pointer as events come: an item is
  // highlighted (a submenu's opened) once the pointer rests over it.
  void MoveToItem(NSInteger index)
  {
    NSMenuView* view = [m_menu menuRepresentation];
    const NSRect rect = [view convertRect:[view rectOfItemAtIndex:index] toView:nil];
    const NSPoint base = [[view window] convertBaseToScreen:NSMakePoint(NSMidX(rect), NSMidY(rect))];
    const double screenHeight = [[NSScreen mainScreen] frame].size.height;
    MoveTo(NSMakePoint(base.x - 1, screenHeight - base.y));
    MoveTo(NSMakePoint(base.x, screenHeight - base.y));
    m_input.Sync();
  }

  // Over the item: a submenu's item leads on into the submenu, the last one
  // is clicked.
  void AwaitHighlight()
  {
    NSMenuView* view = [m_menu menuRepresentation];
    if ([view highlightedItemIndex] != m_item)
    {
      CheckLimit("the menu item \"" + m_path[m_pathIndex] + "\" was not highlighted");
      return;
    }
    NSMenuItem* item = [m_menu itemAtIndex:m_item];
    if (++m_pathIndex < m_path.size())
    {
      m_menu = [item submenu];
      EnterPhase(EPhase::kAwaitMenu);
      return;
    }
    // The button that opened the menu is let go over the item; in a menu
    // that stays open, the item is clicked.
    StartChanges();
    if (m_heldButton == 0)
      Button(CXTestInput::kLeft, true);
    Button(m_heldButton != 0 ? m_heldButton : CXTestInput::kLeft, false);
    m_heldButton = 0;
    PlayChanges();
    StartSettling();
  }

  void AwaitPanel()
  {
    NSSavePanel* panel = OpenFilePanel();
    if (panel == nil)
    {
      CheckLimit("no file panel opened");
      return;
    }
    AnswerPanel(panel, Current());
    EnterPhase(EPhase::kAwaitGone);
  }

  void AwaitAlert()
  {
    NSWindow* box = ModalBox();
    if (box == nil || IsFilePanel(box))
    {
      CheckLimit("no alert opened");
      return;
    }
    if (!PressDefault(box))
      return;
    EnterPhase(EPhase::kAwaitGone);
  }

  // The file panel's step: the file named for "answer" then OK, or Cancel.
  void AnswerPanel(NSSavePanel* panel, const SEditorStep& step)
  {
    if (step.kind == EKind::kAnswer)
    {
      std::error_code error;
      std::filesystem::path path = std::filesystem::absolute(step.text, error);
      if (error)
        path = step.text;
      [panel setDirectory:ToNSString(path.parent_path().string())];
      // An open panel takes the file selected in its list, which typing the
      // name selects; a save panel takes the name field.
      NSString* name = ToNSString(path.filename().string());
      if ([panel isKindOfClass:[NSOpenPanel class]] && [panel respondsToSelector:@selector(_setFileName:)])
        [panel performSelector:@selector(_setFileName:) withObject:name];
      else
        [panel setNameFieldStringValue:name];
    }
    Press(panel, step.kind == EKind::kAnswer ? @selector(okPanel:) : @selector(cancelPanel:));
  }

  // An alert's button that Return presses; false (the run abandoned) when
  // it has none.
  bool PressDefault(NSWindow* box)
  {
    NSButton* button = DefaultButton([box contentView]);
    if (button == nil)
    {
      Abandon(Describe(box) + " has no default button");
      return false;
    }
    Press(box, @selector(clickButton:), button);
    return true;
  }

  // Pressed from the box's own loop, never from this timer: what the press
  // opens (an alert asking to replace a file) runs its loop there, where
  // this timer still ticks. The loop is woken once the press has run.
  void Press(NSWindow* box, SEL action, id argument = nil)
  {
    [m_pressed release];
    m_pressed = [box retain];
    PerformThenWake(m_target, action, argument != nil ? argument : box);
  }

  // The pressed box has closed and its modal loop has ended; one left
  // running (stopped while no event came) is woken.
  bool IsPressedGone()
  {
    if (m_pressed == nil)
      return true;
    if ([m_pressed isVisible] || [NSApp modalWindow] == m_pressed)
    {
      WakeEventLoop();
      return false;
    }
    [m_pressed release];
    m_pressed = nil;
    return true;
  }

  // A box the editor shows while it opens is reported once; the script's
  // next step answers it when it is its answer, else the run ends after the
  // step limit. Only modal loops tick while the editor opens.
  void Opening()
  {
    if (!IsPressedGone())
    {
      CheckLimit(IsFilePanel(m_pressed) ? "the file panel did not close" : "the alert did not close");
      return;
    }
    NSWindow* box = ModalBox();
    if (box == nil)
    {
      CheckLimit("the editor did not open");
      return;
    }
    const std::string shown = Describe(box);
    if (box != m_reported || shown != m_reportedText)
    {
      m_reported = box;
      m_reportedText = shown;
      m_phaseStart = Clock::now();
      std::fprintf(stderr, "%s: while the editor opens, it shows %s\n", m_options.program.c_str(), shown.c_str());
    }
    const EKind kind = m_index < m_options.steps.size() ? Current().kind : EKind::kSnapshot;
    const bool panel = IsFilePanel(box);
    if (panel && (kind == EKind::kAnswer || kind == EKind::kCancel))
      AnswerPanel((NSSavePanel*)box, Current());
    else if (!panel && kind == EKind::kOk)
    {
      if (!PressDefault(box))
        return;
    }
    else
    {
      CheckLimit(shown + " is still open", ", while the editor opens");
      return;
    }
    ++m_index;
    m_reported = nil;
    m_phaseStart = Clock::now();
  }

  bool Snapshot(const std::string& path)
  {
    NSBitmapImageRep* picture = CopyViewPicture([m_editor contentView]);
    std::vector<std::uint8_t> bytes;
    const bool encoded = picture != nil && EncodePNG(picture, bytes);
    [picture release];
    if (!encoded)
    {
      std::fprintf(stderr, "%s: %s: cannot take a picture of the editor\n", m_options.program.c_str(),
                   Where().c_str());
      return false;
    }
    return m_options.writeFile(path, bytes);
  }

  const CEditorSession::SOptions& m_options;
  TesselEditorSessionTarget* m_target;
  NSWindow* m_editor = nil;
  CXTestInput& m_input;
  EPhase m_phase = EPhase::kSettle;
  Clock::time_point m_phaseStart = Clock::now();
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

CScriptPlayer* s_player = nullptr;

} // namespace
} // namespace Tessel::Platform::Cocoa

@implementation TesselEditorSessionTarget
- (void)application:(NSApplication*)__attribute__((unused))application
          openFiles:(NSArray*)__attribute__((unused))files
{
}
- (void)tick:(NSTimer*)__attribute__((unused))timer
{
  using namespace Tessel::Platform::Cocoa;
  if (s_player == nullptr)
    return;
  s_player->Tick();
  if (s_player->IsFinished() && [NSApp isRunning])
  {
    [NSApp stop:nil];
    WakeEventLoop();
  }
}
- (void)raiseEditor:(NSWindow*)editor
{
  Tessel::Platform::Cocoa::RaiseEditor(editor);
}
- (void)okPanel:(NSSavePanel*)panel
{
  [panel ok:nil];
}
- (void)cancelPanel:(NSSavePanel*)panel
{
  [panel cancel:nil];
}
- (void)clickButton:(NSButton*)button
{
  [button performClick:nil];
}
- (void)hostWindowWillClose:(NSNotification*)__attribute__((unused))notification
{
  [NSApp stop:nil];
  Tessel::Platform::Cocoa::WakeEventLoop();
}
@end

namespace Tessel::Platform::Cocoa {

CEditorSession::EResult CEditorSession::Run(HostLibrary::CHostedProcess& instance, const SOptions& options)
{
  const char* program = options.program.c_str();
  if (!ApplicationLoad())
  {
    std::fprintf(stderr, "%s: cannot open the display \"%s\"\n", program, std::getenv("DISPLAY"));
    return EResult::kFailed;
  }
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  GSDisplayServer* server = GSCurrentServer();
  CXTestInput input(server != nil ? [server serverDevice] : nullptr);

  // The steps start before the editor opens (the host's first question, the
  // editor's size, opens it): an alert or file panel that it shows then (a
  // skin that fails) runs a modal loop, where the step timer ticks.
  TesselEditorSessionTarget* target = [[TesselEditorSessionTarget alloc] init];
  CScriptPlayer player(options, target, input);
  NSTimer* timer = nil;
  if (!options.untilClosed)
  {
    s_player = &player;
    player.StartOpening();
    timer = [NSTimer timerWithTimeInterval:kTickSeconds
                                    target:target
                                  selector:@selector(tick:)
                                  userInfo:nil
                                   repeats:YES];
    for (NSString* mode : {NSDefaultRunLoopMode, NSEventTrackingRunLoopMode, NSModalPanelRunLoopMode})
      [[NSRunLoop currentRunLoop] addTimer:timer forMode:mode];
  }
  const auto stopSteps = [&] {
    [timer invalidate];
    s_player = nullptr;
    [target release];
  };

  // The host asks the editor's size before it makes the window.
  SViewRect rect{0, 0, 0, 0};
  instance.GetProcess().GetViewRect(&rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
  {
    std::fprintf(stderr, "%s: the plug-in shows no editor\n", program);
    stopSteps();
    [pool release];
    return EResult::kFailed;
  }
  const NSRect screen = [[NSScreen mainScreen] frame];
  const NSRect content = NSMakeRect(kWindowLeft, NSHeight(screen) - kWindowTop - height, width, height);
  Rect bounds;
  bounds.bottom = static_cast<std::int16_t>(height);
  bounds.right = static_cast<std::int16_t>(width);
  WindowRef window = NewHostWindow(content, options.title.c_str(), bounds);
  if (window == nullptr)
  {
    std::fprintf(stderr, "%s: cannot make the host window\n", program);
    stopSteps();
    [pool release];
    return EResult::kFailed;
  }
  NSWindow* host = CreateWindowWrapper(window);
  SViewRect opened{0, 0, 0, 0};
  const bool open = instance.OpenView(GetWindowPort(window), opened);
  NSWindow* editor = ChildWindowOf(host);
  EResult result = EResult::kDone;
  if (!open || editor == nil)
  {
    std::fprintf(stderr, "%s: the plug-in's editor did not open in the host window\n", program);
    result = EResult::kFailed;
  }

  // Every position a step gives lies in the editor.
  for (const SEditorStep& step : options.steps)
  {
    if (result == EResult::kDone && step.HasPosition() &&
        (step.x < 0 || step.y < 0 || step.x >= width || step.y >= height))
    {
      std::fprintf(stderr, "%s: \"%s\":%d: the position %d,%d is outside the editor (%d x %d)\n", program,
                   options.script.c_str(), step.line, step.x, step.y, width, height);
      result = EResult::kUsageError;
    }
  }

  if (result == EResult::kDone && !options.steps.empty() && !input.IsAvailable())
  {
    std::fprintf(stderr, "%s: the display \"%s\" takes no XTEST input (libXtst, package libxtst6)\n", program,
                 std::getenv("DISPLAY"));
    result = EResult::kFailed;
  }

  if (result == EResult::kDone)
  {
    [NSApp setDelegate:target];
    if (options.untilClosed)
    {
      [target performSelector:@selector(raiseEditor:) withObject:editor afterDelay:0];
      [[NSNotificationCenter defaultCenter] addObserver:target
                                               selector:@selector(hostWindowWillClose:)
                                                   name:NSWindowWillCloseNotification
                                                 object:host];
    }
    else
    {
      player.Opened(editor);
    }
    [NSApp run];
    [[NSNotificationCenter defaultCenter] removeObserver:target];
    [NSApp setDelegate:nil];
    if (player.Failed())
      result = EResult::kFailed;
  }
  stopSteps();

  instance.CloseView();
  DisposeWindow(window);
  [host release];
  [pool release];
  return result;
}

} // namespace Tessel::Platform::Cocoa
