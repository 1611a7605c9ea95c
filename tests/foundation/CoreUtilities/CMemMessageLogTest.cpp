#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/CoreUtilities/CMemMessageLog.h"

using Tessel::CoreUtilities::CMemMessageLog;

namespace {

std::string Contents(const CMemMessageLog& log)
{
  std::string contents;
  for (const CMemMessageLog::CMessage& message : log.GetMessages())
    contents += std::to_string(message.kind) + ":" + message.text.GetString() + " ";
  return contents;
}

} // namespace

TEST(CMemMessageLog, CountsMessagesByKind)
{
  CMemMessageLog log;
  EXPECT_EQ(log.GetMessagesCount(), 0);
  EXPECT_EQ(log.GetMessagesCountOfType(0), 0);
  EXPECT_TRUE(log.GetMessages().empty());

  log.Log(0, "broken", 0);
  log.Log(1, "odd", 0);
  log.Log(2, "fyi", 0);
  log.Log(1, nullptr, 0);
  // A new log keeps every level, the highest included.
  log.Log(2, "deep", 0xFFFFFFFFu);

  struct Case { int kind; int count; };
  const Case cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 0}, {-1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(log.GetMessagesCountOfType(c.kind), c.count) << c.kind;
  EXPECT_EQ(log.GetMessagesCount(), 5);
  EXPECT_EQ(Contents(log), "0:broken 1:odd 2:fyi 1: 2:deep ");
}

TEST(CMemMessageLog, RemovesOneKindKeepingTheOrderOfTheRest)
{
  CMemMessageLog log;
  log.Log(1, "w1", 0);
  log.Log(0, "e", 0);
  log.Log(1, "w2", 0);
  log.Log(2, "i", 0);
  log.Log(1, "w3", 0);

  log.RemoveMessages(1);
  EXPECT_EQ(Contents(log), "0:e 2:i ");
  EXPECT_EQ(log.GetMessagesCount(), 2);
  log.RemoveMessages(1);
  EXPECT_EQ(log.GetMessagesCount(), 2);

  log.Clear();
  EXPECT_EQ(log.GetMessagesCount(), 0);
  log.Clear();
  EXPECT_TRUE(log.GetMessages().empty());
}

// Of each kind the first kMaxKeptOfKind messages are kept and the later ones
// only counted: a kind that is full neither stores nor composes what it is
// given, the other kinds go on, and the counts by kind stay whole (a log
// full of information still counts the error that follows).
TEST(CMemMessageLog, KeepsTheFirstMessagesOfEachKindAndCountsTheRest)
{
  const int kept = CMemMessageLog::kMaxKeptOfKind;
  CMemMessageLog log;
  for (int i = 0; i < kept + 5; ++i)
    log.Log(CMemMessageLog::kInformation, ("i" + std::to_string(i)).c_str(), 0);
  int composed = 0;
  const auto compose = [&composed](const char* text) {
    return [&composed, text] {
      ++composed;
      return Tessel::Core::CCharString(text);
    };
  };
  log.LogComposed(CMemMessageLog::kInformation, compose("late"));
  log.LogComposed(CMemMessageLog::kError, compose("e"));
  EXPECT_EQ(composed, 1) << "only the kept one is composed";
  EXPECT_FALSE(log.Keeps(CMemMessageLog::kInformation));
  EXPECT_TRUE(log.Keeps(CMemMessageLog::kError));

  EXPECT_EQ(log.GetMessagesCountOfType(CMemMessageLog::kInformation), kept + 6);
  EXPECT_EQ(log.GetDroppedCountOfType(CMemMessageLog::kInformation), 6);
  EXPECT_EQ(log.GetMessagesCountOfType(CMemMessageLog::kError), 1);
  EXPECT_EQ(log.GetMessagesCount(), kept + 7);
  ASSERT_EQ(log.GetMessages().size(), static_cast<std::size_t>(kept + 1));
  EXPECT_STREQ(log.GetMessages()[kept - 1].text.GetString(), ("i" + std::to_string(kept - 1)).c_str());
  EXPECT_STREQ(log.GetMessages().back().text.GetString(), "e");

  const std::string reason = " not kept: the log keeps the first " + std::to_string(kept) + " messages of each kind";
  EXPECT_EQ(std::string(log.DescribeDropped(true, true, true).GetString()), "6 more information" + reason);
  EXPECT_EQ(std::string(log.DescribeDropped(true, true, false).GetString()), "") << "only the kinds asked for";
  for (int i = 0; i < kept + 2; ++i)
    log.Log(CMemMessageLog::kError, "e", 0);
  log.Log(CMemMessageLog::kWarning, "w", 0);
  EXPECT_EQ(std::string(log.DescribeDropped(true, true, true).GetString()),
            "3 more errors, 6 more information" + reason);

  log.RemoveMessages(CMemMessageLog::kInformation);
  EXPECT_EQ(log.GetMessagesCountOfType(CMemMessageLog::kInformation), 0);
  EXPECT_TRUE(log.Keeps(CMemMessageLog::kInformation));
  log.Clear();
  EXPECT_EQ(log.GetMessagesCount(), 0);
  EXPECT_TRUE(log.Keeps(CMemMessageLog::kError));
  EXPECT_EQ(std::string(log.DescribeDropped(true, true, true).GetString()), "");
}

// A text longer than kMaxTextLength bytes keeps its beginning and its end,
// its middle left out, kMaxTextLength bytes in all, each part cut on the
// boundary of a UTF-8 character.
TEST(CMemMessageLog, KeepsBothEndsOfALongText)
{
  const std::size_t most = CMemMessageLog::kMaxTextLength;
  const std::size_t head = most / 2;
  const std::size_t tail = most - head - 3;
  const std::string e = "\xC3\xA9";
  struct SCase
  {
    const char* name;
    std::string text;
    std::string kept;
  };
  const SCase cases[] = {
    {"at the limit", std::string(most, 'x'), std::string(most, 'x')},
    {"one byte past it", "<" + std::string(most - 1, 'x') + ">",
     "<" + std::string(head - 1, 'x') + "..." + std::string(tail - 1, 'x') + ">"},
    {"a character across the head's end", std::string(head - 1, 'x') + e + std::string(most, 'y'),
     std::string(head - 1, 'x') + "..." + std::string(tail, 'y')},
    {"a character across the tail's start", std::string(most, 'x') + e + std::string(tail - 1, 'y'),
     std::string(head, 'x') + "..." + std::string(tail - 1, 'y')},
    {"a megabyte", std::string(1 << 20, 'x') + ": file does not exist",
     std::string(head, 'x') + "..." + std::string(tail - 21, 'x') + ": file does not exist"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CMemMessageLog log;
    log.Log(CMemMessageLog::kError, c.text.c_str(), 0);
    ASSERT_EQ(log.GetMessages().size(), 1u);
    EXPECT_EQ(std::string(log.GetMessages()[0].text.GetString()), c.kept);
  }
}

namespace {

// A report's lines as "kind:text", the count of those not kept as "n:text".
std::vector<std::string> ReportLines(const CMemMessageLog& log, bool errors, bool warnings, bool information)
{
  std::vector<std::string> lines;
  for (const CMemMessageLog::CReportLine& line : log.GetReportLines(errors, warnings, information))
    lines.push_back((line.notKept ? std::string("n") : std::to_string(line.kind)) + ":" + line.text.GetString());
  return lines;
}

} // namespace

// What closes a parse is kept whatever came before it: past its kind's
// quota the last kMaxClosingOfKind such messages, an earlier one then
// counted. A report tells them last, within the quota too, after the other
// messages kept (other kinds' later ones included) and the count of those
// not kept of every kind, which says it left them out of its count.
TEST(CMemMessageLog, KeepsWhatClosesAParsePastTheQuota)
{
  const int kept = CMemMessageLog::kMaxKeptOfKind;
  const std::string reason = " not kept: the log keeps the first " + std::to_string(kept) + " messages of each kind";
  const std::string closes = reason + " and what closes a parse";
  struct SCase
  {
    const char* name;
    int errorsBefore;
    std::vector<const char*> closing;
    // The report's lines after the kept errors (the warning logged last
    // among them).
    std::vector<std::string> tail;
    int errorsCounted;
  };
  const SCase cases[] = {
    {"within the quota", kept - 1, {"end"}, {"1:w", "0:end"}, kept},
    {"at the quota", kept, {"end"}, {"1:w", "0:end"}, kept + 1},
    {"past the quota", kept + 5, {"limit", "failed"}, {"1:w", "n:5 more errors" + closes, "0:limit", "0:failed"},
     kept + 7},
    {"more than it keeps", kept + 5, {"c1", "c2", "c3"}, {"1:w", "n:6 more errors" + closes, "0:c2", "0:c3"}, kept + 8},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CMemMessageLog log;
    for (int i = 0; i < c.errorsBefore; ++i)
      log.Log(CMemMessageLog::kError, "e", 0);
    for (const char* text : c.closing)
      log.LogClosing(CMemMessageLog::kError, text);
    log.Log(CMemMessageLog::kWarning, "w", 0);

    const std::vector<std::string> lines = ReportLines(log, true, true, false);
    const auto errors = static_cast<std::ptrdiff_t>(std::min(c.errorsBefore, kept));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(errors) + c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + errors, lines.end()), c.tail);
    EXPECT_EQ(log.GetMessagesCountOfType(CMemMessageLog::kError), c.errorsCounted);
    // Every line but the count is a message kept, in the order logged.
    const bool counted = log.GetDroppedCountOfType(CMemMessageLog::kError) > 0;
    EXPECT_EQ(log.GetMessages().size(), lines.size() - (counted ? 1 : 0));
    EXPECT_STREQ(log.GetMessages().back().text.GetString(), "w");
  }

  // A report of other kinds neither tells them nor says so; one of a kind
  // that lost none tells them without a count.
  CMemMessageLog log;
  for (int i = 0; i < kept + 1; ++i)
    log.Log(CMemMessageLog::kWarning, "w", 0);
  log.LogClosing(CMemMessageLog::kError, "end");
  for (int i = 0; i < kept; ++i)
    log.Log(CMemMessageLog::kInformation, "i", 0);
  log.LogClosing(CMemMessageLog::kInformation, "done");
  EXPECT_EQ(ReportLines(log, false, true, false).back(), "n:1 more warning" + reason);
  // The error within its quota still comes after the warnings' count (it
  // came before it).
  const std::vector<std::string> both = ReportLines(log, true, true, false);
  EXPECT_EQ(std::vector<std::string>(both.end() - 2, both.end()),
            (std::vector<std::string>{"n:1 more warning" + reason, "0:end"}));
  EXPECT_EQ(ReportLines(log, false, false, true).back(), "2:done");
  EXPECT_EQ(std::string(log.DescribeDropped(false, true, true).GetString()), "1 more warning" + closes);
  log.RemoveMessages(CMemMessageLog::kInformation);
  EXPECT_EQ(log.GetMessagesCountOfType(CMemMessageLog::kInformation), 0);
  EXPECT_EQ(log.GetMessages().size(), static_cast<std::size_t>(kept + 1));
}
