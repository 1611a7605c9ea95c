/*
 * Checks that CStringInfo notifies once per change, with the whole change already in place.
 * CInfoLog stores the three texts as they read during the notification, so a copy that fired per
 * field would leave extra, half-updated entries. The table applies one change to a fresh info per
 * row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/Objects/CStringInfo.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

// Records name|description|default at each change notification.
class CInfoLog : public Core::ICommand
{
public:
  explicit CInfoLog(CStringInfo& info) : m_info(info) { m_info.GetChangeEvent().AddListener(this); }
  void Execute() override
  {
    // Building a std::string from null is undefined, so the getters must return text here, also
    // after a null default.
    seen.push_back(std::string(m_info.GetName()) + "|" + m_info.GetDescription() + "|" + m_info.GetDefault());
  }
  std::vector<std::string> seen;

private:
  CStringInfo& m_info;
};

// The setters run before a listener is attached, so preparing an info adds nothing to a log.
CStringInfo MakeInfo(const char* name, const char* description, const char* defaultText)
{
  CStringInfo info;
  info.SetName(name);
  info.SetDescription(description);
  info.SetDefault(defaultText);
  return info;
}

} // namespace

TEST(CStringInfo, NewInfoIsEmpty)
{
  const CStringInfo info;
  EXPECT_STREQ(info.GetName(), "");
  EXPECT_STREQ(info.GetDescription(), "");
  ASSERT_NE(info.GetDefault(), nullptr);
  EXPECT_STREQ(info.GetDefault(), "");
}

TEST(CStringInfo, ChangesFireOnceEach)
{
  struct Case
  {
    const char* what;
    std::function<void(CStringInfo&)> change;
    const char* seen;
  };
  const CStringInfo other = MakeInfo("Preset", "Preset name", "Init");
  const CObjectInfo plain("Label", "Plain info");
  // Setting an equal text still notifies, as does copying an info to itself. The "own default" row
  // passes a pointer to the info's current text, so the setter must not release that text before
  // copying it.
  const Case cases[] = {
    {"new default", [](CStringInfo& i) { i.SetDefault("Untitled"); }, "Title|Window title|Untitled"},
    {"same default", [](CStringInfo& i) { i.SetDefault("Main"); }, "Title|Window title|Main"},
    {"null default", [](CStringInfo& i) { i.SetDefault(nullptr); }, "Title|Window title|"},
    {"own default", [](CStringInfo& i) { i.SetDefault(i.GetDefault()); }, "Title|Window title|Main"},
    {"copy of a string info", [&](CStringInfo& i) { i.CopyFrom(other); }, "Preset|Preset name|Init"},
    {"assignment", [&](CStringInfo& i) { i = other; }, "Preset|Preset name|Init"},
    {"copy of itself", [](CStringInfo& i) { i.CopyFrom(i); }, "Title|Window title|Main"},
    // A plain object info has no default: the string info keeps its own.
    {"copy of a plain info", [&](CStringInfo& i) { i.CopyFrom(plain); }, "Label|Plain info|Main"},
  };
  for (const Case& c : cases)
  {
    CStringInfo info = MakeInfo("Title", "Window title", "Main");
    CInfoLog log(info);
    c.change(info);
    // Comparing with a one-element list checks the number of notifications and their content
    // together.
    EXPECT_EQ(log.seen, std::vector<std::string>{c.seen}) << c.what;
  }
}
