/*
 * Follows the share count, the changed event and the ownership of one native object through the
 * life of a shared holder, from its creation to the last release or to a detach.
 */
#include <gtest/gtest.h>

#include "foundation/Core/TCommand.h"
#include "graphics/CSharedNativeHandle.h"
#include "graphics/NativeGraphics.h"

using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;

namespace {

struct CHandleCounter
{
  void Count() { ++count; }
  int count = 0;
  Tessel::Core::TCommand<CHandleCounter> command{this, &CHandleCounter::Count};
};

} // namespace

// Leaks and double releases of the native object show under AddressSanitizer.
TEST(CSharedNativeHandle, CountsItsSharersAndReleasesTheNativeObjectWithTheLast)
{
  ContextRef context = CreateBitmapContext(Tessel::Core::C2DSize(2, 2), 32);
  // The pixels are the test's to free, and their address must be read while the context still
  // lives.
  auto* buffer = static_cast<unsigned char*>(GetBitmapContextData(context));
  auto* holder = new CSharedNativeHandle(context);
  CHandleCounter events;
  holder->GetChangedEvent().AddListener(events.command);
  EXPECT_EQ(1, holder->GetShareCount());
  EXPECT_EQ(context, holder->Get<ContextRef>());
  EXPECT_EQ(nullptr, holder->Get<FontRef>());
  holder->Share();
  holder->Share();
  EXPECT_EQ(3, holder->GetShareCount());
  // The listener joined after construction, so the count of 1 the holder starts with has fired
  // nothing.
  EXPECT_EQ(2, events.count);
  holder->Release();
  holder->Release();
  EXPECT_EQ(1, holder->GetShareCount());
  EXPECT_EQ(4, events.count);
  // Has to precede the last Release, since the event goes with the holder.
  holder->GetChangedEvent().RemoveListener(&events.command);
  holder->Release(); // releases the context and deletes the holder
  delete[] buffer;
}

TEST(CSharedNativeHandle, DetachHandsTheReferenceBackAndHoldersMayHoldNothing)
{
  FontRef font = FontCreateWithName("DejaVu Sans", 12);
  auto* holder = new CSharedNativeHandle(font);
  const NativeRef detached = holder->Detach();
  EXPECT_EQ(font, std::get<FontRef>(detached));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(holder->GetNative()));
  holder->Release(); // nothing to release
  // Detach passed the reference to the test, which now has to drop it itself.
  ReleaseIfNotNull(detached);

  (new CSharedNativeHandle(NativeRef{}))->Release();
  (new CSharedNativeHandle(static_cast<ImageRef>(nullptr)))->Release();
}
