/*
 * Checks that a flag notifies its listener when a set changes the stored value, stays silent when
 * it doesn't, and that the listener already reads the new value.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/CBool.h"

using namespace Tessel;
using namespace Tessel::DataModel;

namespace {

// Records the value the flag holds at each notification.
class CValueLog : public Core::ICommand
{
public:
  explicit CValueLog(const IConstBool& flag) : m_flag(flag) {}
  void Execute() override { seen += m_flag.GetValue() ? '1' : '0'; }
  std::string seen;

private:
  const IConstBool& m_flag;
};

} // namespace

TEST(CBool, FiresOnlyOnARealChangeAfterStoring)
{
  struct Case
  {
    bool initial;
    const char* sets;
    const char* seen;
  };
  // Starting from false, the sets 1101 log 101: the second 1 repeats the held value, so it adds no
  // entry.
  const Case cases[] = {
    {false, "0", ""}, {true, "1", ""}, {false, "1", "1"}, {true, "0", "0"},
    {false, "1101", "101"},
  };
  for (const Case& c : cases)
  {
    CBool flag(c.initial);
    IBool& value = flag;
    EXPECT_EQ(value.GetValue(), c.initial);
    CValueLog log(flag);
    value.GetValueChangedEvent().AddListener(&log);
    for (const char* s = c.sets; *s != 0; ++s)
      value.SetValue(*s == '1');
    EXPECT_EQ(log.seen, c.seen) << c.initial << " then " << c.sets;
  }
}
