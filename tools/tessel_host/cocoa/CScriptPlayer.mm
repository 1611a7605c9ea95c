#include "tools/tessel_host/cocoa/CScriptPlayer.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/PerformThenWake.h"
#include "platform/cocoa/ViewPictures.h"
#include "tools/tessel_host/cocoa/CXTestInput.h"
#include "tools/tessel_host/cocoa/SessionWindows.h"

namespace Tessel::Platform::Cocoa {

namespace {

using EKind = SEditorStep::EKind;

// A drag moves the pointer in this many motions, as a hand does.
constexpr int kDragMotions = 8;
// Ticks without unread events after which the application has taken what
// the input caused.
constexpr int kQuietTicks = 3;
constexpr std::chrono::milliseconds kLongestTickGap{250};

} // namespace

using namespace SessionWindows;

CScriptPlayer::CScriptPlayer(const CEditorSession::SOptions& options, NSObject* target, CXTestInput& input)
  : m_options(options), m_target(target), m_input(input)
{
}

void CScriptPlayer::Tick()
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
    if (IsPressedGone() || IsPressedAsking())
      StartSettling();
    else
      CheckLimit(IsFilePanel(m_pressed) ? "the file panel did not close" : "the alert did not close");
    break;
  }
}

void CScriptPlayer::StartOpening()
{
  m_index = 0;
  EnterPhase(EPhase::kOpening);
}

void CScriptPlayer::Opened(NSWindow* editor)
{
  m_editor = editor;
  m_input.Sync();
  EnterPhase(EPhase::kSettle);
}

const SEditorStep& CScriptPlayer::Current() const
{
  static const SEditorStep kNone;
  return m_index < m_options.steps.size() ? m_options.steps[m_index] : kNone;
}

std::string CScriptPlayer::Where() const
{
  if (m_index >= m_options.steps.size())
    return m_options.script.empty() ? std::string("the editor") : "the end of \"" + m_options.script + "\"";
  return "\"" + m_options.script + "\":" + std::to_string(Current().line);
}

void CScriptPlayer::EnterPhase(EPhase phase)
{
  m_phase = phase;
  RestartWait();
  m_quiet = 0;
}

void CScriptPlayer::RestartWait()
{
  m_phaseStart = Clock::now();
  m_waitSaid = false;
}

std::string CScriptPlayer::Limit() const
{
  char limit[32];
  std::snprintf(limit, sizeof(limit), "%g s", m_options.stepLimitSeconds);
  return limit;
}

void CScriptPlayer::CheckLimit(const std::string& what, const std::string& when)
{
  if (std::chrono::duration<double>(Clock::now() - m_phaseStart).count() > m_options.stepLimitSeconds)
    Abandon(what + " within " + Limit() + when);
}

void CScriptPlayer::Await(const std::string& what, const std::string& when)
{
  if (m_options.reportWaits && !m_waitSaid)
  {
    m_waitSaid = true;
    std::fprintf(stderr, "%s: %s: waiting up to %s%s: %s\n", m_options.program.c_str(), Where().c_str(),
                 Limit().c_str(), when.c_str(), what.c_str());
  }
  CheckLimit(what, when);
}

void CScriptPlayer::StartSettling()
{
  m_input.Sync();
  EnterPhase(EPhase::kSettle);
}

void CScriptPlayer::Settle()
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

void CScriptPlayer::Begin()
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

void CScriptPlayer::AwaitClear()
{
  const std::string open = OpenThing();
  if (!open.empty())
  {
    Await(open + " is still open");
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

void CScriptPlayer::Abandon(const std::string& message)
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

void CScriptPlayer::Fail()
{
  m_failed = true;
  m_finished = true;
}

NSPoint CScriptPlayer::ScreenPoint(int x, int y) const
{
  const NSRect content = [m_editor contentRectForFrameRect:[m_editor frame]];
  const double screenHeight = [[NSScreen mainScreen] frame].size.height;
  return NSMakePoint(NSMinX(content) + x, screenHeight - NSMaxY(content) + y);
}

void CScriptPlayer::MoveTo(NSPoint point)
{
  m_input.MoveTo(static_cast<int>(point.x), static_cast<int>(point.y));
}

void CScriptPlayer::Play(const SEditorStep& step)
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

void CScriptPlayer::StartChanges()
{
  m_changes.clear();
  m_nextChange = 0;
}

void CScriptPlayer::Move(NSPoint point)
{
  m_changes.push_back({SChange::kMove, static_cast<int>(point.x), static_cast<int>(point.y), 0, false});
}

void CScriptPlayer::Button(unsigned button, bool down, bool withNext)
{
  m_changes.push_back({SChange::kButton, 0, 0, button, down, withNext});
}

void CScriptPlayer::PlayChanges()
{
  while (m_nextChange < m_changes.size())
  {
    const SChange& change = m_changes[m_nextChange++];
    // A menu opened by a press would take that press's release over one
    // of its items as a click on the item (menus close at a click away, a
    // chosen entry or Escape). The button stays down for the step that
    // chooses, which lets it go over its item.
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

std::vector<std::string> CScriptPlayer::SplitPath(const std::string& text)
{
  std::vector<std::string> path;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(" > ", start)) != std::string::npos; start = at + 3)
    path.push_back(text.substr(start, at - start));
  path.push_back(text.substr(start));
  return path;
}

void CScriptPlayer::AwaitMenu()
{
  if (m_menu == nil)
    m_menu = ShownMenu();
  if (m_menu == nil || !IsMenuShown(m_menu))
  {
    // GNUstep keeps the menus of an inactive application hidden.
    if (![NSApp isActive])
      [NSApp activateIgnoringOtherApps:YES];
    Await(m_pathIndex == 0 ? "no pop-up menu opened" : "the submenu did not open");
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
  // A disabled item never highlights: the step would wait out its limit.
  if (![[m_menu itemAtIndex:index] isEnabled])
  {
    Abandon("the menu item \"" + title + "\" is disabled");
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

void CScriptPlayer::AwaitLeave()
{
  if ([[m_menu menuRepresentation] highlightedItemIndex] == m_item)
  {
    CheckLimit("the menu item \"" + m_path[m_pathIndex] + "\" stayed highlighted");
    return;
  }
  MoveToItem(m_item);
  EnterPhase(EPhase::kAwaitHighlight);
}

void CScriptPlayer::MoveToItem(NSInteger index)
{
  NSMenuView* view = [m_menu menuRepresentation];
  const NSRect rect = [view convertRect:[view rectOfItemAtIndex:index] toView:nil];
  const NSPoint base = [[view window] convertBaseToScreen:NSMakePoint(NSMidX(rect), NSMidY(rect))];
  const double screenHeight = [[NSScreen mainScreen] frame].size.height;
  MoveTo(NSMakePoint(base.x - 1, screenHeight - base.y));
  MoveTo(NSMakePoint(base.x, screenHeight - base.y));
  m_input.Sync();
}

void CScriptPlayer::AwaitHighlight()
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

void CScriptPlayer::AwaitPanel()
{
  NSSavePanel* panel = OpenFilePanel();
  if (panel == nil)
  {
    Await("no file panel opened");
    return;
  }
  AnswerPanel(panel, Current());
  EnterPhase(EPhase::kAwaitGone);
}

void CScriptPlayer::AwaitAlert()
{
  NSWindow* box = ModalBox();
  if (box == nil || IsFilePanel(box))
  {
    Await("no alert opened");
    return;
  }
  if (!PressDefault(box))
    return;
  EnterPhase(EPhase::kAwaitGone);
}

void CScriptPlayer::AnswerPanel(NSSavePanel* panel, const SEditorStep& step)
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

bool CScriptPlayer::PressDefault(NSWindow* box)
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

void CScriptPlayer::Press(NSWindow* box, SEL action, id argument)
{
  [m_pressed release];
  m_pressed = [box retain];
  PerformThenWake(m_target, action, argument != nil ? argument : box);
}

bool CScriptPlayer::IsPressedGone()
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

bool CScriptPlayer::IsPressedAsking() const
{
  NSWindow* box = ModalBox();
  return m_pressed != nil && box != nil && box != m_pressed && !IsFilePanel(box);
}

void CScriptPlayer::Opening()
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
    RestartWait();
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
    Await(Name(box) + " is still open", ", while the editor opens");
    return;
  }
  ++m_index;
  m_reported = nil;
  RestartWait();
}

bool CScriptPlayer::Snapshot(const std::string& path)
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

} // namespace Tessel::Platform::Cocoa
