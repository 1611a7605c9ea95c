#include "platform/cocoa/BackEndCairo.h"

#include <objc/runtime.h>

#include <cstddef>
#include <cstring>

namespace Tessel::Platform::Cocoa {

namespace {

// Where a graphics-state class keeps its cairo context and its CTM; offsets
// of -1 for a class of another back end.
struct StateLayout
{
  Class stateClass = Nil;
  std::ptrdiff_t cairoOffset = -1;
  std::ptrdiff_t ctmOffset = -1;
};

StateLayout LayoutOf(Class stateClass)
{
  // One back end per process: the class seen last is nearly always the one.
  static StateLayout last;
  if (last.stateClass == stateClass)
    return last;
  StateLayout layout;
  layout.stateClass = stateClass;
  const Class cairoState = objc_getClass("CairoGState");
  if (cairoState != Nil && [stateClass isSubclassOfClass:cairoState])
  {
    const Ivar cairo = class_getInstanceVariable(stateClass, "_ct");
    const Ivar ctm = class_getInstanceVariable(stateClass, "ctm");
    const char* cairoType = cairo != nullptr ? ivar_getTypeEncoding(cairo) : nullptr;
    const char* ctmType = ctm != nullptr ? ivar_getTypeEncoding(ctm) : nullptr;
    if (cairoType != nullptr && std::strncmp(cairoType, "^{_cairo", 8) == 0 && ctmType != nullptr &&
        ctmType[0] == '@')
    {
      layout.cairoOffset = ivar_getOffset(cairo);
      layout.ctmOffset = ivar_getOffset(ctm);
    }
  }
  last = layout;
  return layout;
}

} // namespace

_cairo* BackEndCairo(NSGraphicsContext* context, NSAffineTransformStruct& ctm)
{
  const SEL currentState = @selector(currentGState);
  if (context == nil || ![context respondsToSelector:currentState])
    return nullptr;
  id state = [context performSelector:currentState];
  if (state == nil)
    return nullptr;
  const StateLayout layout = LayoutOf(object_getClass(state));
  if (layout.cairoOffset < 0)
    return nullptr;
  char* fields = reinterpret_cast<char*>(state);
  _cairo* cairo = *reinterpret_cast<_cairo**>(fields + layout.cairoOffset);
  id transform = *reinterpret_cast<id*>(fields + layout.ctmOffset);
  if (cairo == nullptr || transform == nil || ![transform isKindOfClass:[NSAffineTransform class]])
    return nullptr;
  ctm = [static_cast<NSAffineTransform*>(transform) transformStruct];
  return cairo;
}

} // namespace Tessel::Platform::Cocoa
