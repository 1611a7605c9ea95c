#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/HostLibrary/Host/CBoundedText.h"

using Tessel::Platform::HostLibrary::CBoundedText;

// A text within the bound is kept whole; beyond it, its first and last bytes
// are kept and the bytes between counted as dropped, whatever the pieces it
// came in (the tail's ring wraps at every place), and again once cleared.
TEST(CBoundedText, KeepsItsFirstAndLastBytesAndCountsTheRest)
{
  constexpr std::size_t kHead = 8;
  constexpr std::size_t kTail = 12;
  struct SRow
  {
    const char* name;
    std::size_t size;
    std::size_t piece;
  };
  const SRow rows[] = {
    {"shorter than the head", 5, 5},
    {"the bound exactly, in pieces", 20, 3},
    {"beyond, in one piece", 1000, 1000},
    {"beyond, a byte at a time", 1000, 1},
    {"beyond, in pieces longer than the tail", 1000, 37},
    {"beyond, in pieces of the tail's length", 1000, kTail},
  };
  // One text for every row, each row after the one before it.
  CBoundedText bounded(kHead, kTail);
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    std::string text;
    for (std::size_t i = 0; i < row.size; ++i)
      text += static_cast<char>('!' + i % 90);
    bounded.Clear();
    EXPECT_TRUE(bounded.IsEmpty());
    for (std::size_t at = 0; at < text.size(); at += row.piece)
      bounded.Append(text.data() + at, std::min(row.piece, text.size() - at));
    const bool whole = text.size() <= kHead + kTail;
    const std::string kept = whole ? text : text.substr(0, kHead) + text.substr(text.size() - kTail);
    EXPECT_EQ(bounded.GetKept(), kept);
    EXPECT_EQ(bounded.GetHead(), text.substr(0, kHead));
    EXPECT_EQ(bounded.GetSize(), text.size());
    EXPECT_EQ(bounded.GetDropped(), text.size() - kept.size());
  }
}
