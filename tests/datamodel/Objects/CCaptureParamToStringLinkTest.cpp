/*
 * Checks the link that writes a parameter's value as text into a string object. The text comes
 * from the link's converter, which fills a template from the source's value and info, such as its
 * unit, name and range. Source changes pass only while the link is enabled and not paused, whereas
 * changes to the converter itself rewrite the target even when the link is disabled. The tests
 * read the target's log to see both the text and the number of writes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamToStringLink.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// A parameter of -100..100 in dB at 12.5.
void MakeDecibels(CCaptureParam& param)
{
  param.GetParamInfo().SetMin(-100.0f);
  param.GetParamInfo().SetMax(100.0f);
  param.GetParamInfo().SetUnit("dB");
  param.SetValue(12.5f);
}

// A string that logs its texts as "=text".
struct SLoggedString
{
  // The listener captures this object's address, so a logged string must stay where it was built.
  SLoggedString() { string.GetValueChangedEvent().AddListener(changed); }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureString string;
  std::string log;
  CFunctionCommand changed{[this] { log += std::string("=") + string.GetValue(); }};
};

struct ParamToStringLinkTest : ::testing::Test
{
  ParamToStringLinkTest()
  {
    MakeDecibels(source);
    link.SetSource(&source);
    link.SetTarget(&target.string);
  }

  // The link comes last and is destroyed first, before the source and target it points to.
  CCaptureParam source;
  SLoggedString target;
  CCaptureParamToStringLink link;
};

// ValueToText hands back a new array that the caller owns, so it is copied into the result and
// released with delete[].
std::string LinkText(const IParamValueToText& converter, float value)
{
  char* text = nullptr;
  converter.ValueToText(value, &text);
  std::string result(text);
  delete[] text;
  return result;
}

} // namespace

TEST_F(ParamToStringLinkTest, WritesNothingUntilEnabledThenTheValueWithItsUnit)
{
  // The change made while disabled is not logged, but enabling writes the source's current 20.00
  // rather than the 12.5 it started with.
  source.SetValue(20.0f);
  EXPECT_EQ(target.TakeLog(), "");
  link.SetEnabled(true);
  // "{text_value}" is the text of the source's own converter ("%.2f").
  EXPECT_EQ(target.TakeLog(), "=20.00 dB");
  source.SetValue(-3.25f);
  EXPECT_EQ(target.TakeLog(), "=-3.25 dB");

  link.SetPaused(true);
  // A change during the pause is held back, not lost: leaving the pause writes the value the
  // source has by then.
  source.SetValue(1.0f);
  EXPECT_EQ(target.TakeLog(), "");
  link.SetPaused(false);
  EXPECT_EQ(target.TakeLog(), "=1.00 dB");
}

TEST(CCaptureParamToStringLink, TextFollowsTheConverterAndTheSourcesInfo)
{
  struct SCase
  {
    const char* what;
    const char* textTemplate; // null: the link's own
    bool ownConverter;        // the source's info shows "%.1f"
    float value;
    const char* expected;
  };
  const SCase cases[] = {
    {"default", nullptr, false, 12.5f, "12.50 dB"},
    {"source shows one decimal", nullptr, true, 12.5f, "12.5 dB"},
    {"bare value, the link's format", "{value}", false, 12.5f, "12.5"},
    {"name and range", "{name}: {min}..{max}", false, 0.0f, "Gain: -100.0..100.0"},
  };
  for (const SCase& c : cases)
  {
    CCaptureParam source;
    MakeDecibels(source);
    source.GetParamInfo().SetName("Gain");
    if (c.ownConverter)
      source.GetParamInfo().SetValueToText(new CParamValueToText("%.1f", false, "{value}"), 1);
    source.SetValue(c.value);
    CCaptureString target;
    CCaptureParamToStringLink link;
    link.SetSource(&source);
    link.SetTarget(&target);
    // A null template leaves the link's own in place. That one shows the source's text, so 12.5
    // reads "12.50 dB" or, with the "%.1f" converter, "12.5 dB". "{value}" ignores the source's
    // converter and uses the link's one-decimal format.
    if (c.textTemplate != nullptr)
      link.GetConverter().SetTemplate(c.textTemplate);
    link.SetEnabled(true);
    EXPECT_STREQ(target.GetValue(), c.expected) << c.what;
  }
}

// The converter rewrites the target at once, enabled or not.
TEST_F(ParamToStringLinkTest, ConverterChangesAndNewSourcesRewriteTheTarget)
{
  link.GetConverter().SetTemplate("{value} {unit}");
  EXPECT_EQ(target.TakeLog(), "=12.5 dB");
  link.GetConverter().SetFormat("%.3f");
  EXPECT_EQ(target.TakeLog(), "=12.500 dB");

  CCaptureParam hertz;
  hertz.GetParamInfo().SetMax(1000.0f);
  hertz.GetParamInfo().SetUnit("Hz");
  hertz.SetValue(440.0f);
  // The new source brings its own unit, while the template and "%.3f" set above stay with the
  // link, hence "440.000 Hz".
  link.SetSource(&hertz);
  EXPECT_EQ(target.TakeLog(), "=440.000 Hz");

  // Without a source the converter shows the default info: no unit.
  link.SetSource(nullptr);
  EXPECT_EQ(target.TakeLog(), "");
  EXPECT_EQ(LinkText(link.GetConverter(), 2.0f), "2.000 ");
}

TEST_F(ParamToStringLinkTest, ModifyOnlyWritesOnlyOnSourceChanges)
{
  // Enabling, a new target, a new template, a new source and the end of a pause would each write
  // without this setting. Only the two value changes at the end may reach the log.
  link.SetModifyOnly(true);
  link.SetEnabled(true);
  link.SetTarget(&target.string);
  link.GetConverter().SetTemplate("{value}");
  link.SetSource(&source);
  link.SetPaused(true);
  link.SetPaused(false);
  EXPECT_EQ(target.TakeLog(), "");
  source.SetValue(5.0f);
  EXPECT_EQ(target.TakeLog(), "=5.0");
  source.SetValue(6.0f);
  EXPECT_EQ(target.TakeLog(), "=6.0");
}

// Ends given to the constructor: the converter takes the source's info at
// once, and nothing is written before the link is enabled.
TEST(CCaptureParamToStringLink, SourceGivenToTheConstructorLendsItsInfo)
{
  CCaptureParam source;
  MakeDecibels(source);
  SLoggedString target;
  CCaptureParamToStringLink link(&source, &target.string);
  EXPECT_EQ(target.TakeLog(), "");
  // The unit shows that the converter already has the source's info although the link is still
  // disabled.
  EXPECT_EQ(LinkText(link.GetConverter(), 1.0f), "1.00 dB");
  link.SetEnabled(true);
  EXPECT_EQ(target.TakeLog(), "=12.50 dB");
}
