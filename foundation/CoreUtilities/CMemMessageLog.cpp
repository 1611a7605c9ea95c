/*
 * Keeps logged messages in one list and, beside it, three counters for each kind: kept within the
 * quota, kept past it, and only counted. Log stops storing a kind once its quota is full, while
 * LogClosing still stores and makes room by evicting. List and counters must change together,
 * because eviction finds its message by position in the list while the totals are read from the
 * counters alone. The report functions only read both.
 */
#include "foundation/CoreUtilities/CMemMessageLog.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Tessel::CoreUtilities {

namespace {

// The text as kept: whole when it holds at most kMaxTextLength bytes, else
// its beginning and its end with "..." between them, kMaxTextLength bytes
// in all, each part cut on the boundary of a UTF-8 character. A message's
// own words follow what it quotes ("<path>: file does not exist"): both
// ends are read.
Core::CCharString Kept(const char* text)
{
  if (text == nullptr)
    return Core::CCharString();
  const std::size_t length = std::strlen(text);
  constexpr std::size_t kMost = CMemMessageLog::kMaxTextLength;
  if (length <= kMost)
    return Core::CCharString(text);
  const auto continues = [text](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
  // Of the 1024 bytes, 512 go to the head, 3 to the dots and 509 to the tail: a 2000-byte ASCII
  // text keeps bytes 0 to 511 and 1491 to 1999. Moving head back and tail forward off continuation
  // bytes can only shorten the result, so the limit holds.
  std::size_t head = kMost / 2;
  while (head > 0 && continues(head))
    --head;
  std::size_t tail = length - (kMost - kMost / 2 - 3);
  while (tail < length && continues(tail))
    ++tail;
  Core::CCharString kept;
  kept.AppendBuffer(text, static_cast<int>(head));
  kept.Append("...");
  kept.Append(text + tail);
  return kept;
}

} // namespace

void CMemMessageLog::Log(int kind, const char* text, std::uint32_t level)
{
  // A message above the level leaves no trace, not even in the counts.
  if (level > m_level)
    return;
  SKindCount& count = m_counts[kind];
  if (count.kept < kMaxKeptOfKind)
  {
    Keep(kind, text, false);
    ++count.kept;
  }
  else if (count.dropped < INT_MAX - kMaxKeptOfKind - kMaxClosingOfKind)
  {
    // Counting stops short of INT_MAX, so that kept + closing + dropped of one kind still fits an
    // int.
    ++count.dropped;
  }
}

void CMemMessageLog::LogClosing(int kind, const char* text)
{
  SKindCount& count = m_counts[kind];
  // Within the quota it takes a place of it: a kind's first kMaxKeptOfKind
  // messages kept are always those within its quota.
  if (count.kept < kMaxKeptOfKind)
  {
    ++count.kept;
  }
  else
  {
    // With both places past the quota taken, the oldest gives way; that lowers closing by one, and
    // the increment below brings it back to the maximum.
    if (count.closing == kMaxClosingOfKind)
      DropEarliestClosing(kind, count);
    ++count.closing;
  }
  Keep(kind, text, true);
}

void CMemMessageLog::Keep(int kind, const char* text, bool closing)
{
  m_messages.push_back(CMessage{kind, Kept(text), m_level, closing});
}

void CMemMessageLog::DropEarliestClosing(int kind, SKindCount& count)
{
  int seen = 0;
  // The list is in logging order and Log stores nothing past the quota, so the kind's 101st
  // message here is the earliest one kept past it. Other kinds do not advance seen, since && stops
  // at the kind test.
  const auto earliest = std::find_if(m_messages.begin(), m_messages.end(), [kind, &seen](const CMessage& message) {
    return message.kind == kind && ++seen > kMaxKeptOfKind;
  });
  if (earliest == m_messages.end())
    return;
  m_messages.erase(earliest);
  --count.closing;
  if (count.dropped < INT_MAX - kMaxKeptOfKind - kMaxClosingOfKind)
    ++count.dropped;
}

void CMemMessageLog::Clear()
{
  m_messages.clear();
  m_counts.clear();
}

void CMemMessageLog::RemoveMessages(int kind)
{
  m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                  [kind](const CMessage& message) { return message.kind == kind; }),
                   m_messages.end());
  // The counters go too, which gives the kind a fresh quota; left behind, they would still report
  // it as full.
  m_counts.erase(kind);
}

int CMemMessageLog::GetMessagesCount() const
{
  int count = 0;
  for (const auto& kind : m_counts)
    count += kind.second.kept + kind.second.closing + kind.second.dropped;
  return count;
}

int CMemMessageLog::GetMessagesCountOfType(int kind) const
{
  const auto found = m_counts.find(kind);
  return found != m_counts.end() ? found->second.kept + found->second.closing + found->second.dropped : 0;
}

bool CMemMessageLog::Keeps(int kind) const
{
  const auto found = m_counts.find(kind);
  // A kind without an entry has logged nothing yet, so its quota is open.
  return found == m_counts.end() || found->second.kept < kMaxKeptOfKind;
}

int CMemMessageLog::GetDroppedCountOfType(int kind) const
{
  const auto found = m_counts.find(kind);
  return found != m_counts.end() ? found->second.dropped : 0;
}

bool CMemMessageLog::Asked(int kind, bool errors, bool warnings, bool information)
{
  return (kind == kError && errors) || (kind == kWarning && warnings) || (kind == kInformation && information);
}

Core::CCharString CMemMessageLog::DescribeDropped(bool errors, bool warnings, bool information) const
{
  struct SShown
  {
    int kind;
    const char* one;
    const char* many;
  };
  const SShown kinds[] = {{kError, "error", "errors"}, {kWarning, "warning", "warnings"},
                          {kInformation, "information", "information"}};
  Core::CCharString text;
  bool closing = false;
  for (const SShown& shown : kinds)
  {
    if (!Asked(shown.kind, errors, warnings, information))
      continue;
    const auto found = m_counts.find(shown.kind);
    // Noted before the test for dropped messages: a kind that lost none can still add the closing
    // phrase when another kind lost some.
    closing = closing || (found != m_counts.end() && found->second.closing > 0);
    const int dropped = GetDroppedCountOfType(shown.kind);
    if (dropped == 0)
      continue;
    Core::CCharString part;
    // With 5 errors and 1 warning dropped, the parts join to "5 more errors, 1 more warning".
    part.Format("%s%d more %s", text.GetLength() > 0 ? ", " : "", dropped, dropped == 1 ? shown.one : shown.many);
    text.AppendString(part);
  }
  if (text.GetLength() == 0)
    return text;
  Core::CCharString reason;
  reason.Format(" not kept: the log keeps the first %d messages of each kind%s", kMaxKeptOfKind,
                closing ? " and what closes a parse" : "");
  text.AppendString(reason);
  return text;
}

std::vector<CMemMessageLog::CReportLine> CMemMessageLog::GetReportLines(bool errors, bool warnings,
                                                                        bool information) const
{
  std::vector<CReportLine> lines;
  std::vector<CReportLine> closing;
  for (const CMessage& message : m_messages)
  {
    if (Asked(message.kind, errors, warnings, information))
      (message.closing ? closing : lines).push_back(CReportLine{message.kind, message.text, false});
  }
  const Core::CCharString dropped = DescribeDropped(errors, warnings, information);
  if (dropped.GetLength() > 0)
    lines.push_back(CReportLine{kError, dropped, true});
  lines.insert(lines.end(), closing.begin(), closing.end());
  return lines;
}

} // namespace Tessel::CoreUtilities
