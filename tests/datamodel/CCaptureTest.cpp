#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Core/CCapture.h"
#include "datamodel/CCaptureText.h"
#include "datamodel/Objects/CCaptureString.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;

namespace {

using Tessel::Testing::CFunctionCommand;

// Every implementation of the capture protocol, driven through ICapture.
template <typename T>
class CaptureProtocol : public ::testing::Test
{
protected:
  CaptureProtocol()
  {
    m_capture.GetCaptureBeginEvent().AddListener(&m_onBegin);
    m_capture.GetCaptureEndEvent().AddListener(&m_onEnd);
  }

  // Plays the calls ('b' begin, 'e' end) and returns what the listeners saw:
  // B or E with the IsCaptured state they read.
  std::string Play(const char* calls)
  {
    log.clear();
    for (const char* c = calls; *c != 0; ++c)
      *c == 'b' ? m_capture.BeginCapture() : m_capture.EndCapture();
    return log;
  }

  std::unique_ptr<T> m_object = std::make_unique<T>();
  Core::ICapture& m_capture = *m_object;
  std::string log;

private:
  CFunctionCommand m_onBegin{[this] { log += m_capture.IsCaptured() ? "B1" : "B0"; }};
  CFunctionCommand m_onEnd{[this] { log += m_capture.IsCaptured() ? "E1" : "E0"; }};
};

using Implementations = ::testing::Types<Core::CCapture, DataModel::CCaptureText, DataModel::Objects::CCaptureString>;
TYPED_TEST_SUITE(CaptureProtocol, Implementations);

TYPED_TEST(CaptureProtocol, FiresOncePerTransitionAfterTheFlagChanged)
{
  struct Case
  {
    const char* calls;
    const char* seen;
    bool capturedAfter;
  };
  const Case cases[] = {
    {"", "", false},
    {"e", "", false},          // ending when not captured does nothing
    {"b", "B1", true},
    {"bb", "B1", true},        // captures do not nest
    {"be", "B1E0", false},
    {"bbe", "B1E0", false},    // nor are they counted
    {"bee", "B1E0", false},
    {"bebe", "B1E0B1E0", false},
  };
  for (const Case& c : cases)
  {
    this->m_capture.EndCapture();
    EXPECT_EQ(this->Play(c.calls), c.seen) << c.calls;
    EXPECT_EQ(this->m_capture.IsCaptured(), c.capturedAfter) << c.calls;
  }
}

TYPED_TEST(CaptureProtocol, DestructionWhileCapturedFiresNothing)
{
  this->m_capture.BeginCapture();
  this->log.clear();
  this->m_object.reset();
  EXPECT_EQ(this->log, "");
}

} // namespace
