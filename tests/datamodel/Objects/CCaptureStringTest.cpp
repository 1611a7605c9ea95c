/*
 * Checks the string object: its empty start, when a write counts as a change, and how it treats
 * its default and gestures. Most of the detail is in a table that records the order of stores and
 * notifications for one write. A write with equal text does neither; a real change stores first
 * and then notifies, so listeners read the new text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Objects/CCaptureString.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using IStringObject = TICaptureObject<const char*, IConstStringInfo>;

using Tessel::Testing::CFunctionCommand;

// A derived string that logs each store, as derived strings that keep state
// of their own do.
class CLoggingString : public CCaptureString
{
public:
  explicit CLoggingString(std::string& log) : m_log(log) {}

protected:
  // The text may be null here, because SetValue passes a null on as it is, so the log needs a word
  // for it. GetValue still returns an empty string afterwards.
  void StoreValue(const char* text) override
  {
    m_log += std::string("store(") + (text != nullptr ? text : "null") + ")";
    CCaptureString::StoreValue(text);
  }

private:
  std::string& m_log;
};

} // namespace

TEST(CCaptureString, NewObjectIsEmptyAndNotCaptured)
{
  CCaptureString string;
  IStringObject& object = string;
  ASSERT_NE(object.GetValue(), nullptr);
  EXPECT_STREQ(object.GetValue(), "");
  EXPECT_FALSE(object.IsCaptured());
  EXPECT_STREQ(object.GetInfo().GetName(), "");
  EXPECT_STREQ(object.GetInfo().GetDefault(), "");
  // One info object behind both getters.
  EXPECT_EQ(&object.GetObjectInfo(), static_cast<IConstObjectInfo*>(&object.GetInfo()));
}

TEST(CCaptureString, SetValueStoresAndFiresOnlyOnARealChange)
{
  struct Case
  {
    const char* initial;
    std::function<void(IStringObject&)> set;
    const char* log; // stores and value-changed notifications, in order
    const char* value;
  };
  // Two rows pass the object's own buffer back in. With GetValue() + 1 the new text "bc" lies
  // inside the stored "abc", so the old buffer must not be released or overwritten before the text
  // is copied.
  const Case cases[] = {
    {"", [](IStringObject& s) { s.SetValue(nullptr); }, "", ""},
    {"", [](IStringObject& s) { s.SetValue(""); }, "", ""},
    {"", [](IStringObject& s) { s.SetValue("a"); }, "store(a)fired(a)", "a"},
    {"abc", [](IStringObject& s) { s.SetValue("abc"); }, "", "abc"},
    {"abc", [](IStringObject& s) { s.SetValue(s.GetValue()); }, "", "abc"},
    {"abc", [](IStringObject& s) { s.SetValue("abd"); }, "store(abd)fired(abd)", "abd"},
    {"abc", [](IStringObject& s) { s.SetValue(nullptr); }, "store(null)fired()", ""},
    {"abc", [](IStringObject& s) { s.SetValue(s.GetValue() + 1); }, "store(bc)fired(bc)", "bc"},
  };
  for (const Case& c : cases)
  {
    std::string log;
    CLoggingString string(log);
    IStringObject& object = string;
    object.SetValue(c.initial);
    // Setting the initial text may log a store of its own, so the log is cleared before the call
    // under test.
    log.clear();
    CFunctionCommand listener([&] { log += std::string("fired(") + object.GetValue() + ")"; });
    object.GetValueChangedEvent().AddListener(&listener);
    c.set(object);
    EXPECT_EQ(log, c.log) << "from \"" << c.initial << "\"";
    EXPECT_STREQ(object.GetValue(), c.value);
  }
}

TEST(CCaptureString, ValueAndDefaultAreIndependent)
{
  CCaptureString string;
  string.GetInfo().SetDefault("Init");
  EXPECT_STREQ(string.GetValue(), "");
  // The value takes a copy of the default, so the edit that follows must leave "Init" untouched.
  string.SetValue(string.GetInfo().GetDefault());
  string.SetValue("Edited");
  EXPECT_STREQ(string.GetInfo().GetDefault(), "Init");
}

TEST(CCaptureString, CaptureStateDoesNotGateWrites)
{
  CCaptureString string;
  std::string log;
  // Each notification appends the current text, so "abc" means one event per write, before, during
  // and after the gesture.
  CFunctionCommand listener([&] { log += string.GetValue(); });
  string.GetValueChangedEvent().AddListener(&listener);
  string.SetValue("a");
  string.BeginCapture();
  string.SetValue("b");
  string.EndCapture();
  string.SetValue("c");
  EXPECT_EQ(log, "abc");
}
