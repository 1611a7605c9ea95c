#include "platform/cocoa/ToolTipEntries.h"

#include <mutex>
#include <string>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

// Class methods added to GNUstep's tool-tip class by the copy that
// installs; the other copies call them there.
const char kAnswerNone[] = "tesselAnswerNoToolTip";
const char kReenter[] = "tesselReenterToolTipOfView:tag:point:";
const char kPostEnded[] = "tesselPostToolTipDelayEnded:";
const char kTellWindow[] = "tesselTellWindowOfPointer:";

IMP g_mouseEntered = nullptr;
IMP g_endDisplay = nullptr;
IMP g_timedOut = nullptr;
IMP g_removeToolTip = nullptr;
IMP g_removeAllToolTips = nullptr;

// Set by the owner's answer of no text, during the entry that asked.
bool g_noText = false;
// The last entry that got no text (its user data is the rectangle's
// provider, which lives as long as the rectangle), and the tool tips of its
// view; both retained, and forgotten at the next entry or as the rectangle
// goes.
NSEvent* g_entry = nil;
id g_entryTips = nil;
bool g_postPending = false;

Class TipsClass()
{
  return objc_getClass("GSToolTips");
}

void ForgetEntry()
{
  [g_entry release];
  g_entry = nil;
  [g_entryTips release];
  g_entryTips = nil;
}

void SchedulePost()
{
  if (g_postPending)
    return;
  g_postPending = true;
  [TipsClass() performSelector:sel_registerName(kPostEnded) withObject:nil afterDelay:0];
}

// GNUstep's one tip window while it shows; nil otherwise.
NSWindow* ShownTipWindow()
{
  Class panel = objc_getClass("GSTTPanel");
  if (panel == Nil)
    return nil;
  NSArray* windows = [NSApp windows];
  for (NSUInteger i = 0; i < [windows count]; ++i)
  {
    NSWindow* window = [windows objectAtIndex:i];
    if ([window isKindOfClass:panel] && [window isVisible])
      return window;
  }
  return nil;
}

NSWindow* WindowOf(id tips)
{
  Ivar variable = class_getInstanceVariable(object_getClass(tips), "view");
  id view = variable != nullptr ? object_getIvar(tips, variable) : nil;
  return [view isKindOfClass:[NSView class]] ? [static_cast<NSView*>(view) window] : nil;
}

// The window is told where the pointer is (a reset of its cursor
// rectangles tells its tracking rectangles: CursorRectResets.h), once the
// event that hid the tip is done with.
void TellWindow(id, SEL, NSWindow* window)
{
  if ([window isKeyWindow] && [window isVisible])
    [window resetCursorRects];
}

void PostEnded(id, SEL, id)
{
  g_postPending = false;
  [[NSNotificationCenter defaultCenter] postNotificationName:ToolTipDelayEndedNotification() object:nil];
}

void AnswerNone(id, SEL)
{
  g_noText = true;
}

void Entered(id self, SEL selector, NSEvent* event)
{
  g_noText = false;
  FromImplementation<void (*)(id, SEL, NSEvent*)>(g_mouseEntered)(self, selector, event);
  if (!g_noText)
  {
    ForgetEntry();
    return;
  }
  g_noText = false;
  [event retain];
  [self retain];
  ForgetEntry();
  g_entry = event;
  g_entryTips = self;
  // The timer just started is this rectangle's: its exit ends it.
  [self mouseExited:event];
}

// A pointer that jumps onto the shown tip (a tip beside the pointer may
// lie over the next control) leaves the window under it, which GNUstep
// takes for a leave of every rectangle there, the tip's too: the tip hides
// and gives the pointer back to the window with an X EnterNotify that
// GNUstep's X back end drops. The pointer, resting on the next control,
// crossed nothing: no tip came until it moved. The window hears where the
// pointer is once the tip hid under it.
void EndDisplay(id self, SEL selector, NSInteger tag)
{
  NSWindow* tip = ShownTipWindow();
  const bool onTip = tip != nil && NSMouseInRect([NSEvent mouseLocation], [tip frame], NO);
  FromImplementation<void (*)(id, SEL, NSInteger)>(g_endDisplay)(self, selector, tag);
  NSWindow* window = onTip && ![tip isVisible] ? WindowOf(self) : nil;
  if (window != nil)
    [TipsClass() performSelector:sel_registerName(kTellWindow) withObject:window afterDelay:0];
  SchedulePost();
}

void TimedOut(id self, SEL selector, NSTimer* timer)
{
  FromImplementation<void (*)(id, SEL, NSTimer*)>(g_timedOut)(self, selector, timer);
  SchedulePost();
}

void RemoveToolTip(id self, SEL selector, NSToolTipTag tag)
{
  if (self == g_entryTips && [g_entry trackingNumber] == tag)
    ForgetEntry();
  FromImplementation<void (*)(id, SEL, NSToolTipTag)>(g_removeToolTip)(self, selector, tag);
}

void RemoveAllToolTips(id self, SEL selector)
{
  if (self == g_entryTips)
    ForgetEntry();
  FromImplementation<void (*)(id, SEL)>(g_removeAllToolTips)(self, selector);
}

BOOL Reenter(id tipsClass, SEL, NSView* view, NSToolTipTag tag, NSPoint point)
{
  if (g_entry == nil || view == nil || [g_entry trackingNumber] != tag)
    return NO;
  const SEL tipsForView = sel_registerName("tipsForView:");
  id tips = FromImplementation<id (*)(id, SEL, NSView*)>(
    class_getMethodImplementation(object_getClass(tipsClass), tipsForView))(tipsClass, tipsForView, view);
  if (tips != g_entryTips)
    return NO;
  NSEvent* entry = [NSEvent enterExitEventWithType:NSMouseEntered
                                          location:point
                                     modifierFlags:[g_entry modifierFlags]
                                         timestamp:[g_entry timestamp]
                                      windowNumber:[[view window] windowNumber]
                                           context:nil
                                       eventNumber:0
                                    trackingNumber:tag
                                          userData:[g_entry userData]];
  [tips retain];
  [tips mouseEntered:entry];
  [tips release];
  return YES;
}

// The class method of the installed copy; null when there is none.
template <typename F>
F Installed(const char* name)
{
  Class tips = TipsClass();
  const SEL selector = sel_registerName(name);
  if (tips == Nil || !class_respondsToSelector(object_getClass(tips), selector))
    return nullptr;
  return FromImplementation<F>(class_getMethodImplementation(object_getClass(tips), selector));
}

} // namespace

void InstallToolTipEntries()
{
  static std::once_flag once;
  std::call_once(once, [] {
    Class tips = TipsClass();
    if (tips == Nil)
      return;
    Class meta = object_getClass(tips);
    const SEL entered = @selector(mouseEntered:);
    const SEL endDisplay = sel_registerName("_endDisplay:");
    const SEL timedOut = sel_registerName("_timedOut:");
    const SEL removeToolTip = @selector(removeToolTip:);
    const SEL removeAllToolTips = @selector(removeAllToolTips);
    for (SEL selector : {entered, endDisplay, timedOut, removeToolTip, removeAllToolTips, @selector(mouseExited:)})
      if (![tips instancesRespondToSelector:selector])
        return;
    if (!class_respondsToSelector(meta, sel_registerName("tipsForView:")) ||
        !class_addMethod(meta, sel_registerName(kAnswerNone), ToImplementation(&AnswerNone), "v@:"))
      return;
    std::string reenterTypes(@encode(BOOL));
    reenterTypes += "@:";
    reenterTypes += @encode(id);
    reenterTypes += @encode(NSToolTipTag);
    reenterTypes += @encode(NSPoint);
    class_addMethod(meta, sel_registerName(kReenter), ToImplementation(&Reenter), reenterTypes.c_str());
    class_addMethod(meta, sel_registerName(kPostEnded), ToImplementation(&PostEnded), "v@:@");
    class_addMethod(meta, sel_registerName(kTellWindow), ToImplementation(&TellWindow), "v@:@");
    g_mouseEntered = ReplaceMethod(tips, entered, ToImplementation(&Entered));
    g_endDisplay = ReplaceMethod(tips, endDisplay, ToImplementation(&EndDisplay));
    g_timedOut = ReplaceMethod(tips, timedOut, ToImplementation(&TimedOut));
    g_removeToolTip = ReplaceMethod(tips, removeToolTip, ToImplementation(&RemoveToolTip));
    g_removeAllToolTips = ReplaceMethod(tips, removeAllToolTips, ToImplementation(&RemoveAllToolTips));
  });
}

void AnswerNoToolTip()
{
  if (auto answer = Installed<void (*)(id, SEL)>(kAnswerNone))
    answer(TipsClass(), sel_registerName(kAnswerNone));
}

bool ReenterToolTip(NSView* view, NSToolTipTag tag, NSPoint point)
{
  auto reenter = Installed<BOOL (*)(id, SEL, NSView*, NSToolTipTag, NSPoint)>(kReenter);
  return reenter != nullptr && reenter(TipsClass(), sel_registerName(kReenter), view, tag, point);
}

NSString* ToolTipDelayEndedNotification()
{
  return @"TesselToolTipDelayEnded";
}

} // namespace Tessel::Platform::Cocoa
