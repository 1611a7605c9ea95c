#pragma once

// Objective-C++ only: watches what tool-tip owners answer GNUstep.
#import <AppKit/AppKit.h>

#include <string>

#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/NativeHandles.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

// How GNUstep sees a tool-tip owner.
@protocol TesselToolTipOwner
- (NSString*)view:(NSView*)view stringForToolTip:(NSToolTipTag)tag point:(NSPoint)point userData:(void*)data;
@end

namespace Tessel::GUI::Testing {

// Sends the owner the question GNUstep sends when the pointer enters its
// rectangle, for a point of the view in toolkit coordinates; nil when the
// owner does not answer it.
inline NSString* AskOwner(NativeObjectHandle owner, NSView* view, const Core::C2DPoint& point, void* data)
{
  id object = reinterpret_cast<id>(owner);
  if (![object respondsToSelector:@selector(view:stringForToolTip:point:userData:)])
    return nil;
  id<TesselToolTipOwner> asked = object;
  return [asked view:view stringForToolTip:0 point:OSXGUIUtils::ViewToCocoa(view, point) userData:data];
}

// While it lives, every answer of the owner's class to
// view:stringForToolTip:point:userData: is counted and kept; the class's
// own method is put back at the end. Single-threaded, like the GUI tests.
class CTooltipOwnerSpy
{
public:
  explicit CTooltipOwnerSpy(NativeObjectHandle owner)
  {
    Class ownerClass = object_getClass(reinterpret_cast<id>(owner));
    m_method = ownerClass != Nil ? class_getInstanceMethod(ownerClass, Selector()) : nullptr;
    if (m_method != nullptr)
      s_original = method_setImplementation(m_method, OSXRuntime::ToImplementation(&Answer));
    asks = 0;
    nilAnswers = 0;
    lastAnswer.clear();
  }
  ~CTooltipOwnerSpy()
  {
    if (m_method != nullptr)
      method_setImplementation(m_method, s_original);
  }
  CTooltipOwnerSpy(const CTooltipOwnerSpy&) = delete;
  CTooltipOwnerSpy& operator=(const CTooltipOwnerSpy&) = delete;

  static SEL Selector() { return @selector(view:stringForToolTip:point:userData:); }

  bool IsWatching() const { return m_method != nullptr; }

  static inline int asks = 0;
  static inline int nilAnswers = 0;
  // The last answer that was not nil.
  static inline std::string lastAnswer;

private:
  using Implementation = id (*)(id, SEL, id, NSToolTipTag, NSPoint, void*);

  static id Answer(id self, SEL selector, id view, NSToolTipTag tag, NSPoint point, void* data)
  {
    id answer = OSXRuntime::FromImplementation<Implementation>(s_original)(self, selector, view, tag, point, data);
    ++asks;
    if (answer == nil)
      ++nilAnswers;
    else
      lastAnswer = [answer UTF8String];
    return answer;
  }

  static inline IMP s_original = nullptr;
  Method m_method = nullptr;
};

} // namespace Tessel::GUI::Testing
