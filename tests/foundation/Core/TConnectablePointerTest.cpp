/*
 * Reconnects a pointer between two named objects and logs what listeners read from it around the
 * change. The fixture registers one command on the before event and one on the after event, and
 * both read the pointer itself rather than a passed value. The log therefore shows which object
 * was held at each moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Core/TConnectablePointer.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Core {
namespace {

using Tessel::Testing::CFunctionCommand;

struct CNamed
{
  std::string name;
};

class TConnectablePointerTest : public ::testing::Test
{
protected:
  TConnectablePointerTest()
  {
    // Registered after the pointer was built with its first object, so the log starts empty.
    pointer.GetBeforeChangeEvent().AddListener(m_before);
    pointer.GetAfterChangeEvent().AddListener(m_after);
  }
  ~TConnectablePointerTest() override
  {
    // The commands are members declared after the pointer and are destroyed before it, so they are
    // taken off its events while everything still exists.
    pointer.GetBeforeChangeEvent().RemoveListener(&m_before);
    pointer.GetAfterChangeEvent().RemoveListener(&m_after);
  }

  CNamed first{"first"};
  CNamed second{"second"};
  TConnectablePointer<CNamed> pointer{first};
  std::vector<std::string> log;

private:
  CFunctionCommand m_before{[this] { log.push_back("before " + pointer->name); }};
  CFunctionCommand m_after{[this] { log.push_back("after " + pointer.Get().name); }};
};

TEST_F(TConnectablePointerTest, ListenersSeeTheOldObjectBeforeAndTheNewOneAfter)
{
  EXPECT_EQ(&pointer.Get(), &first);
  EXPECT_TRUE(log.empty());

  TIConnect<CNamed>& connector = pointer;
  connector.Connect(second);
  EXPECT_EQ(&pointer.Get(), &second);
  EXPECT_EQ(log, (std::vector<std::string>{"before first", "after second"}));
}

TEST_F(TConnectablePointerTest, ConnectingTheHeldObjectAgainStillNotifiesBoth)
{
  // There is no comparison with the held object: each of the two calls fires both events, giving
  // four entries.
  pointer.Connect(first);
  pointer.Connect(first);
  EXPECT_EQ(log, (std::vector<std::string>{"before first", "after first", "before first", "after first"}));
}

} // namespace
} // namespace Tessel::Core
