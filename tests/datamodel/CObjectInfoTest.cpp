/*
 * Checks the name and description pair of an object info: null becomes an empty string, a setter
 * notifies on each call after storing, and copying replaces both texts with one notification. A
 * log listens to the change event and records both texts as they read at that moment, so a wrong
 * order or an extra notification shows up as a different list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/CObjectInfo.h"

using namespace Tessel;
using namespace Tessel::DataModel;

namespace {

// Listens to an info's change event and records what the info held each time.
class CChangeLog : public Core::ICommand
{
public:
  explicit CChangeLog(CObjectInfo& info) : m_info(info) { m_info.GetChangeEvent().AddListener(this); }
  // Unregisters before the log goes away, so that the info isn't left with a pointer to a
  // destroyed listener.
  ~CChangeLog() override { m_info.GetChangeEvent().RemoveListener(this); }

  void Execute() override { seen.push_back(std::string(m_info.GetName()) + "|" + m_info.GetDescription()); }

  std::vector<std::string> seen;

private:
  CObjectInfo& m_info;
};

} // namespace

TEST(CObjectInfo, NullTextsReadAsEmptyStrings)
{
  const CObjectInfo info(nullptr, nullptr);
  ASSERT_NE(info.GetName(), nullptr);
  ASSERT_NE(info.GetDescription(), nullptr);
  EXPECT_STREQ(info.GetName(), "");
  EXPECT_STREQ(info.GetDescription(), "");

  const CObjectInfo named("Rate", "LFO rate");
  EXPECT_STREQ(named.GetName(), "Rate");
  EXPECT_STREQ(named.GetDescription(), "LFO rate");
}

TEST(CObjectInfo, SettersFireOnEveryCallAfterStoring)
{
  struct Case
  {
    const char* what;
    std::function<void(CObjectInfo&)> set;
    const char* seen;
  };
  // The "own" cases hand a setter the pointer its getter returned, so the old text must stay
  // readable until the new one is stored.
  const Case cases[] = {
    {"new name", [](CObjectInfo& i) { i.SetName("Depth"); }, "Depth|LFO rate"},
    {"same name", [](CObjectInfo& i) { i.SetName("Rate"); }, "Rate|LFO rate"},
    {"null name", [](CObjectInfo& i) { i.SetName(nullptr); }, "|LFO rate"},
    {"own name", [](CObjectInfo& i) { i.SetName(i.GetName()); }, "Rate|LFO rate"},
    {"new description", [](CObjectInfo& i) { i.SetDescription("Sweep"); }, "Rate|Sweep"},
    {"same description", [](CObjectInfo& i) { i.SetDescription("LFO rate"); }, "Rate|LFO rate"},
    {"null description", [](CObjectInfo& i) { i.SetDescription(nullptr); }, "Rate|"},
    {"own description", [](CObjectInfo& i) { i.SetDescription(i.GetDescription()); }, "Rate|LFO rate"},
  };
  for (const Case& c : cases)
  {
    CObjectInfo info("Rate", "LFO rate");
    CChangeLog log(info);
    c.set(info);
    EXPECT_EQ(log.seen, std::vector<std::string>{c.seen}) << c.what;
  }
}

TEST(CObjectInfo, CopyFromFiresOnceAfterBothTexts)
{
  CObjectInfo info("Rate", "LFO rate");
  CChangeLog log(info);
  // A notification after the name alone would have logged "Mix|LFO rate" first.
  info.CopyFrom(CObjectInfo("Mix", "Wet amount"));
  EXPECT_EQ(log.seen, std::vector<std::string>{"Mix|Wet amount"});

  info.CopyFrom(info); // from itself: texts survive, still one notification
  EXPECT_EQ(log.seen, (std::vector<std::string>{"Mix|Wet amount", "Mix|Wet amount"}));
}

TEST(CObjectInfo, AssignmentGoesThroughTheVirtualCopy)
{
  // A derived info that copies a field of its own in its CopyFrom.
  class CTaggedInfo : public CObjectInfo
  {
  public:
    using CObjectInfo::operator=;
    // CopyNameAndDescription stores the texts without notifying, so the override calls
    // NotifyChange itself, after its own field is updated. Listeners then see the finished copy,
    // once.
    void CopyFrom(const IConstObjectInfo& other) override
    {
      CopyNameAndDescription(other);
      ++copies;
      NotifyChange();
    }
    int copies = 0;
  };

  CTaggedInfo info;
  CObjectInfo& base = info;
  CChangeLog log(base);
  const CObjectInfo source("Feedback", "Resonance");
  // Two overloads are tried through the base reference: assignment from the same class, then from
  // the interface. Both must end in the derived CopyFrom, which is why copies reaches 2.
  base = source;
  base = static_cast<const IConstObjectInfo&>(source);
  EXPECT_EQ(info.copies, 2);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"Feedback|Resonance", "Feedback|Resonance"}));
}

TEST(CObjectInfo, CopyConstructionTakesTheTextsButNotTheListeners)
{
  CObjectInfo original("Rate", "LFO rate");
  CChangeLog log(original);
  CObjectInfo copy(original);
  EXPECT_STREQ(copy.GetName(), "Rate");
  EXPECT_STREQ(copy.GetDescription(), "LFO rate");
  // Renaming the copy must neither reach the log attached to the original nor alter the original's
  // name.
  copy.SetName("Other");
  EXPECT_TRUE(log.seen.empty());
  EXPECT_STREQ(original.GetName(), "Rate");
}
