#include <gtest/gtest.h>

#include <string>

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CParamTextEnumValueBuilderString.h"
#include "foundation/Core/ICommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

std::string BuiltText(const IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  std::string result = text != nullptr ? text : "(null)";
  delete[] text;
  return result;
}

// Appends its mark to a shared log on each notification of one event.
class CMark : public Core::ICommand
{
public:
  CMark(Core::IEventProvider& event, std::string& log, char mark) : m_event(event), m_log(log), m_mark(mark)
  {
    m_event.AddListener(this);
  }
  ~CMark() override { m_event.RemoveListener(this); }
  void Execute() override { m_log += m_mark; }

private:
  Core::IEventProvider& m_event;
  std::string& m_log;
  char m_mark;
};

} // namespace

TEST(CParamTextEnumValueBuilderString, TextBecomesTheLabelsFromTheMinimum)
{
  CParamInfo info(1, 1.f, 2.f, 1.f, "Shape");
  CParamTextEnumValueBuilderString labels(&info);
  std::string log;
  CMark infoChanged(info.GetChangeEvent(), log, 'i');
  CMark valueChanged(labels.GetValueChangedEvent(), log, 'v');

  labels.SetValue("Sine;Triangle");
  EXPECT_EQ(log, "iv"); // the info knows its labels before the string tells
  EXPECT_EQ(BuiltText(info, 1.f), "Sine");
  EXPECT_EQ(BuiltText(info, 2.f), "Triangle");
  EXPECT_EQ(BuiltText(info, 0.f), "Out Of Bounds");

  labels.SetValue("Sine;Triangle");
  EXPECT_EQ(log, "iv");

  // A copy of the info holds its own labels.
  const CParamInfo copy(info);
  labels.SetValue("Up;Down");
  EXPECT_EQ(log, "iviv");
  EXPECT_EQ(BuiltText(info, 2.f), "Down");
  EXPECT_EQ(BuiltText(copy, 2.f), "Triangle");
}

TEST(CParamTextEnumValueBuilderString, FirstValueRoundsTheMinimum)
{
  struct Case { float min; float value; const char* text; };
  const Case cases[] = {
    {0.4f, 0.f, "A"},
    {0.6f, 1.f, "A"},
    // Rounded like the values, so a negative minimum still shows the first label.
    {-2.f, -2.f, "A"},
    {-1e30f, 0.f, "Out Of Bounds"},
  };
  for (const Case& c : cases)
  {
    CParamInfo info(1, c.min, 2.f, 0.f);
    CParamTextEnumValueBuilderString labels(&info);
    labels.SetValue("A;B;C");
    EXPECT_EQ(BuiltText(info, c.value), c.text) << c.min << " " << c.value;
  }

  CParamTextEnumValueBuilderString unbound(nullptr);
  unbound.SetValue("A;B");
  EXPECT_STREQ(unbound.GetValue(), "A;B");
}
