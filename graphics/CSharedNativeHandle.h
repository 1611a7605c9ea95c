#pragma once

#include <variant>

#include "foundation/Core/CEventProvider.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

namespace Tessel::Graphics {

// A native reference of the drawing layer (a bitmap context, an image or a
// font), or none.
using NativeRef =
  std::variant<std::monostate, Platform::Gfx::ContextRef, Platform::Gfx::ImageRef, Platform::Gfx::FontRef>;

// The reference-counted holder of one native object, shared by bitmaps,
// images and the font cache: a change event, the native reference and a share
// count that starts at 1. Every sharer adds one; Release subtracts one and
// notifies the event; at 0 the native reference is released (when there is
// one) and the holder deletes itself.
//
// Threads: the count is a plain integer; a holder and its sharers are used
// on one thread.
class CSharedNativeHandle
{
public:
  // Takes over the caller's reference to native.
  explicit CSharedNativeHandle(NativeRef native);
  CSharedNativeHandle(const CSharedNativeHandle&) = delete;
  CSharedNativeHandle& operator=(const CSharedNativeHandle&) = delete;

  // Count + 1, then the change event.
  void Share();
  // Count - 1, then the change event; at 0 the holder is gone.
  void Release();
  int GetShareCount() const { return m_count; }
  Core::CEventProvider& GetChangedEvent() { return m_changed; }

  const NativeRef& GetNative() const { return m_native; }
  // The reference when it is of type Ref, else null.
  template <typename Ref>
  Ref Get() const
  {
    const Ref* native = std::get_if<Ref>(&m_native);
    return native ? *native : nullptr;
  }
  // Hands the reference back without releasing it; the holder keeps none.
  NativeRef Detach();

private:
  ~CSharedNativeHandle() = default; // through Release only

  Core::CEventProvider m_changed;
  NativeRef m_native;
  int m_count = 1;
};

} // namespace Tessel::Graphics
