#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/IMessageLog.h"

namespace Tessel::CoreUtilities {

// The message log kept in memory, in the order logged, for its owner to
// count by kind and show. A new log keeps every level. Used on one thread at
// a time.
//
// Bounded: of each kind the first kMaxKeptOfKind messages are kept, each of
// at most kMaxTextLength bytes; the later ones are only counted. A skin that
// fails at every turn of a repeat logs hundreds of thousands of messages,
// which nobody reads and which the report's box would lay out whole. The
// counts by kind include what was not kept, so that a log full of
// information still counts the errors that follow. A writer whose message
// costs work to compose logs it through LogComposed, which composes it only
// when it is kept. The message that closes a parse or cuts one of its files
// short (a refusal after which nothing further is read, a load that failed)
// is what a reader needs most and often follows hundreds of others: logged
// through LogClosing, it is kept past its kind's quota, a few such at most,
// and a report tells it after every count of what was not kept.
class CMemMessageLog : public Core::IMessageLog
{
public:
  enum : int
  {
    kError = 0,
    kWarning = 1,
    kInformation = 2,
  };

  // Messages of one kind kept: a box of a hundred lines is what a reader
  // reads before mending the first ones.
  static constexpr int kMaxKeptOfKind = 100;
  // Bytes of one message kept, its middle left out ("...") past them: ten
  // lines of a box, while a message quoting a value of a skin (a missing
  // file's path) may carry a megabyte.
  static constexpr int kMaxTextLength = 1024;
  // Messages of one kind kept past kMaxKeptOfKind through LogClosing: a
  // parse's own last word and its caller's verdict on it.
  static constexpr int kMaxClosingOfKind = 2;

  struct CMessage
  {
    int kind;
    Core::CCharString text;
    // The log's level when the message was logged.
    std::uint32_t level;
    // Logged through LogClosing.
    bool closing = false;
  };

  CMemMessageLog() = default;

  void Log(int kind, const char* text, std::uint32_t level) override;

  void Clear();
  // Removes every message of the kind, those not kept included; the others
  // keep their order.
  void RemoveMessages(int kind);
  // Messages within the log's level, those not kept included: all of them,
  // or those of one kind.
  int GetMessagesCount() const;
  int GetMessagesCountOfType(int kind) const;

  // Whether a message of the kind logged now would be kept.
  bool Keeps(int kind) const;
  // Logs what compose() gives at level 0, composed only when the message is
  // kept: one that is only counted costs no work to build.
  template <class TCompose>
  void LogComposed(int kind, const TCompose& compose)
  {
    if (Keeps(kind))
      Log(kind, compose(), 0);
    else
      Log(kind, nullptr, 0);
  }
  // Logs at level 0 a message that closes a parse: kept whatever came
  // before it. Past the kind's quota the last kMaxClosingOfKind such are
  // kept, an earlier one then only counted.
  void LogClosing(int kind, const char* text);
  // Messages of the kind logged but not kept.
  int GetDroppedCountOfType(int kind) const;
  // "N more errors, M more warnings not kept: the log keeps the first 100
  // messages of each kind", naming the kinds asked for (errors, warnings,
  // information) that lost messages, and "and what closes a parse" when
  // messages of them were kept past their quotas; empty when none were lost.
  Core::CCharString DescribeDropped(bool errors, bool warnings, bool information) const;

  // One line of a report.
  struct CReportLine
  {
    int kind;
    Core::CCharString text;
    // The line telling how many were not kept (DescribeDropped); its kind
    // means nothing.
    bool notKept;
  };
  // The lines of a report of the kinds asked for, in the order it tells
  // them: the messages logged through Log, as logged; the line telling how
  // many were not kept, if any; then those logged through LogClosing, within
  // their kinds' quotas or past them, as logged, so that what closed the
  // parse comes last, after the count of every kind.
  std::vector<CReportLine> GetReportLines(bool errors, bool warnings, bool information) const;

  // Oldest first; the kept messages only, those kept past their kinds'
  // quotas included.
  const std::vector<CMessage>& GetMessages() const { return m_messages; }

private:
  struct SKindCount
  {
    // Within the quota, then past it (LogClosing).
    int kept = 0;
    int closing = 0;
    int dropped = 0;
  };

  void Keep(int kind, const char* text, bool closing);
  // Counts as dropped the earliest message of the kind kept past its quota.
  void DropEarliestClosing(int kind, SKindCount& count);
  static bool Asked(int kind, bool errors, bool warnings, bool information);

  // Messages above it are dropped; all ones keeps everything.
  std::uint32_t m_level = ~std::uint32_t{0};
  std::vector<CMessage> m_messages;
  std::map<int, SKindCount> m_counts;
};

} // namespace Tessel::CoreUtilities
