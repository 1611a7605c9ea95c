/*
 * Records the enabled state from inside the changed event, which shows both when the event fires
 * and that the new state is already readable by then.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Core/CEnable.h"

using namespace Tessel;

namespace {

// Appends the state a listener reads when the event fires.
class CRecordState : public Core::ICommand
{
public:
  explicit CRecordState(const Core::IConstEnable& enable) : m_enable(enable) {}
  void Execute() override { log += m_enable.IsEnabled() ? "1" : "0"; }
  std::string log;

private:
  const Core::IConstEnable& m_enable;
};

} // namespace

TEST(CEnable, FiresOnlyOnARealChangeAfterStoringIt)
{
  Core::CEnable enable;
  CRecordState record(enable);
  enable.GetEnabledChangedEvent().AddListener(record);
  EXPECT_TRUE(enable.IsEnabled());

  // From the initial true, only the second, fourth and sixth requests change the state, giving 0,
  // 1, 0; the repeated ones add nothing to the log.
  for (bool request : {true, false, false, true, true, false})
    enable.SetEnabled(request);
  EXPECT_EQ(record.log, "010");
  EXPECT_FALSE(enable.IsEnabled());
}
