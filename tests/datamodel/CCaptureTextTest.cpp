/*
 * Checks a capturable text: it keeps its own copy, reads null as an empty string, and notifies on
 * every SetValue call, whether or not the text differs or a capture is active. A log attached to
 * the value-changed event stores the text readable at each notification.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/CCaptureText.h"

using namespace Tessel;
using namespace Tessel::DataModel;

namespace {

// Records the text held at each value-changed notification.
class CTextLog : public Core::ICommand
{
public:
  explicit CTextLog(TICaptureValue<const char*>& text) : m_text(text)
  {
    m_text.GetValueChangedEvent().AddListener(this);
  }
  void Execute() override { seen.emplace_back(m_text.GetValue()); }
  std::vector<std::string> seen;

private:
  TICaptureValue<const char*>& m_text;
};

} // namespace

TEST(CCaptureText, ConstructionKeepsTheTextAndNullReadsEmpty)
{
  const CCaptureText none;
  ASSERT_NE(none.GetValue(), nullptr);
  EXPECT_STREQ(none.GetValue(), "");
  EXPECT_FALSE(none.IsCaptured());

  // Overwriting the source buffer after construction shows that the text was copied, not pointed
  // to.
  char source[] = "tip";
  const CCaptureText text(source);
  source[0] = 'x';
  EXPECT_STREQ(text.GetValue(), "tip");
}

TEST(CCaptureText, SetValueFiresOnEveryCall)
{
  struct Case
  {
    const char* what;
    std::function<void(CCaptureText&)> set;
    const char* seen;
  };
  // The last two cases pass in a pointer got from the text itself, so SetValue must not lose the
  // old characters before it has read them. Skipping two characters of "Rate" leaves "te".
  const Case cases[] = {
    {"new text", [](CCaptureText& t) { t.SetValue("Delay"); }, "Delay"},
    {"same text", [](CCaptureText& t) { t.SetValue("Rate"); }, "Rate"},
    {"null", [](CCaptureText& t) { t.SetValue(nullptr); }, ""},
    {"own text", [](CCaptureText& t) { t.SetValue(t.GetValue()); }, "Rate"},
    {"tail of own text", [](CCaptureText& t) { t.SetValue(t.GetValue() + 2); }, "te"},
  };
  for (const Case& c : cases)
  {
    CCaptureText text("Rate");
    CTextLog log(text);
    c.set(text);
    EXPECT_EQ(log.seen, std::vector<std::string>{c.seen}) << c.what;
  }
}

TEST(CCaptureText, CaptureStateDoesNotGateWrites)
{
  CCaptureText text;
  CTextLog log(text);
  text.SetValue("a");
  text.BeginCapture();
  text.SetValue("b");
  text.EndCapture();
  text.SetValue("c");
  EXPECT_EQ(log.seen, (std::vector<std::string>{"a", "b", "c"}));
}
