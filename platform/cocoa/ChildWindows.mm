#include "platform/cocoa/ChildWindows.h"

#import <GNUstepGUI/GSDisplayServer.h>

#include <objc/runtime.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/cocoa/EmbeddedWindows.h"
#include "platform/cocoa/InputFocus.h"
#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/WindowObservers.h"

namespace Tessel::Platform::Cocoa {

namespace {

struct SRelation
{
  NSWindow* child;
  NSWindow* parent;
  // Where the parent stood when its child last followed it.
  NSPoint parentOrigin;
  // Shown inside the parent (EmbeddedWindows.h), which keeps it in front
  // and moves it along by itself.
  bool embedded;
};

// This copy's children (not retained: a closing window leaves the list).
std::vector<SRelation> g_relations;
IMP g_orderWindow = nullptr;
IMP g_setInputFocus = nullptr;
id g_observer = nil;

bool IsParent(NSWindow* window)
{
  for (const SRelation& relation : g_relations)
    if (relation.parent == window)
      return true;
  return false;
}

// The visible children of parent, above it; theirs above them in turn, as
// ordering each goes through the hook.
void OrderChildrenAbove(NSWindow* parent)
{
  if (![parent isVisible])
    return;
  std::vector<NSWindow*> children;
  for (const SRelation& relation : g_relations)
    if (relation.parent == parent && !relation.embedded && [relation.child isVisible])
      children.push_back(relation.child);
  for (NSWindow* child : children)
    [child orderWindow:NSWindowAbove relativeTo:[parent windowNumber]];
}

void OrderWindow(id self, SEL selector, NSWindowOrderingMode place, NSInteger other)
{
  FromImplementation<void (*)(id, SEL, NSWindowOrderingMode, NSInteger)>(g_orderWindow)(self, selector, place, other);
  if (place != NSWindowOut && IsParent(self))
    OrderChildrenAbove(self);
}

// GNUstep gives the keyboard focus to its key window here, also when it
// answers the window manager's offer of the focus after a click on the
// window's title, which raised the window over its children. Its request
// can be older than the server's last focus change, which then ignores it.
void SetInputFocus(id self, SEL selector, int windowNumber)
{
  FromImplementation<void (*)(id, SEL, int)>(g_setInputFocus)(self, selector, windowNumber);
  NSWindow* window = [NSApp windowWithWindowNumber:windowNumber];
  ConfirmInputFocus(window);
  if (window != nil && IsParent(window))
    OrderChildrenAbove(window);
}

void WindowMoved(id, SEL, NSNotification* notification)
{
  NSWindow* window = [notification object];
  if (![window isKindOfClass:[NSWindow class]])
    return;
  const NSPoint origin = [window frame].origin;
  // A child moved here may be a parent itself, whose own notification
  // comes while this runs: the list is read by index.
  for (std::size_t i = 0; i < g_relations.size(); ++i)
  {
    if (g_relations[i].parent != window || g_relations[i].embedded)
      continue;
    const double dx = origin.x - g_relations[i].parentOrigin.x;
    const double dy = origin.y - g_relations[i].parentOrigin.y;
    g_relations[i].parentOrigin = origin;
    if (dx == 0 && dy == 0)
      continue;
    NSWindow* child = g_relations[i].child;
    const NSPoint at = [child frame].origin;
    [child setFrameOrigin:NSMakePoint(at.x + dx, at.y + dy)];
  }
}

void WindowWillClose(id, SEL, NSNotification* notification)
{
  NSWindow* window = [notification object];
  g_relations.erase(std::remove_if(g_relations.begin(), g_relations.end(),
                                   [window](const SRelation& relation) {
                                     return relation.child == window || relation.parent == window;
                                   }),
                    g_relations.end());
}

void Install()
{
  static std::once_flag once;
  std::call_once(once, [] {
    g_observer = ObserveWindowMovesAndClosing("ChildWindows", &WindowMoved, &WindowWillClose);
    g_orderWindow = ReplaceMethod([NSWindow class], @selector(orderWindow:relativeTo:), ToImplementation(&OrderWindow));
    // The display server's focus call is the back end's own: without it a
    // parent raised by the window manager keeps its children below until it
    // is ordered again.
    GSDisplayServer* server = GSCurrentServer();
    if (server != nil)
      g_setInputFocus =
        ReplaceMethod([server class], sel_registerName("setinputfocus:"), ToImplementation(&SetInputFocus));
  });
}

} // namespace

void AddChildWindow(NSWindow* parent, NSWindow* child)
{
  if (parent == nil || child == nil || parent == child)
    return;
  Install();
  if (g_orderWindow == nullptr || g_observer == nil)
    return;
  // Moved from its parent straight into the new one, never shown alone.
  g_relations.erase(std::remove_if(g_relations.begin(), g_relations.end(),
                                   [child](const SRelation& relation) { return relation.child == child; }),
                    g_relations.end());
  const bool embedded = EmbedWindow(parent, child);
  if (!embedded)
    UnembedWindow(child, true);
  g_relations.push_back({child, parent, [parent frame].origin, embedded});
  if ([child parentWindow] != parent)
    [child setParentWindow:parent];
  if (!embedded && [child isVisible])
    OrderChildrenAbove(parent);
}

void RemoveChildWindow(NSWindow* child)
{
  const auto found = std::find_if(g_relations.begin(), g_relations.end(),
                                  [child](const SRelation& relation) { return relation.child == child; });
  if (found == g_relations.end())
    return;
  NSWindow* parent = found->parent;
  g_relations.erase(found);
  UnembedWindow(child, true);
  if ([child parentWindow] == parent)
    [child setParentWindow:nil];
}

} // namespace Tessel::Platform::Cocoa
