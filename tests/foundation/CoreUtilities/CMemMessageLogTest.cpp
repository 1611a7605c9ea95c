#include <gtest/gtest.h>

#include <string>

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
