/*
 * Checks a link that joins the texts of its sources, in the order they were added, and writes the
 * result to its targets. As long as the link is disabled the targets keep their text; enabling, an
 * announced source change or a new separator then writes them. A source that is also a target
 * receives the joined text even when it was the one that changed, so its text can grow from one
 * change to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CMultipleCaptureStringLink.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

} // namespace

TEST(CMultipleCaptureStringLink, JoinsTheSourceTextsWithTheSeparatorBetweenNeighbours)
{
  struct SCase
  {
    std::vector<const char*> texts;
    const char* separator;
    const char* expected;
  };
  // Empty texts still get their separators, so {"", "b", ""} gives "/b/". A null separator joins
  // directly, and no sources give an empty text that replaces "old".
  const SCase cases[] = {
    {{"a", "b", "c"}, ", ", "a, b, c"},
    {{"a", "b", "c"}, nullptr, "abc"},
    {{"a"}, ", ", "a"},
    {{"", "b", ""}, "/", "/b/"},
    {{}, ", ", ""},
  };
  for (const SCase& c : cases)
  {
    // Owning pointers keep the strings at fixed addresses for the link while the vector grows.
    std::vector<std::unique_ptr<CCaptureString>> sources;
    CCaptureString target;
    target.SetValue("old");
    CMultipleCaptureStringLink link;
    link.SetSeparator(c.separator);
    for (const char* text : c.texts)
    {
      sources.push_back(std::make_unique<CCaptureString>());
      sources.back()->SetValue(text);
      link.AddSource(sources.back().get());
    }
    link.AddTarget(&target);
    EXPECT_STREQ(target.GetValue(), "old");
    link.SetEnabled(true);
    EXPECT_STREQ(target.GetValue(), c.expected);
  }
}

TEST(CMultipleCaptureStringLink, EveryTargetTakesTheTextTheChangedSourceIncluded)
{
  CCaptureString a;
  CCaptureString b;
  CCaptureString other;
  a.SetValue("a");
  b.SetValue("b");
  int changesOfA = 0;
  CFunctionCommand countA([&] { ++changesOfA; });
  a.GetValueChangedEvent().AddListener(countA);

  CMultipleCaptureStringLink link;
  link.SetSeparator("+");
  link.AddSource(&a);
  link.AddSource(&b);
  link.AddTarget(&a);
  link.AddTarget(&other);
  link.SetEnabled(true);
  EXPECT_STREQ(a.GetValue(), "a+b");
  EXPECT_STREQ(other.GetValue(), "a+b");

  changesOfA = 0;
  b.SetValue("c");
  // Enabling has already turned a into "a+b", so joining it with the new "c" gives "a+b+c".
  EXPECT_STREQ(a.GetValue(), "a+b+c");
  EXPECT_STREQ(other.GetValue(), "a+b+c");
  a.SetValue("x");
  // The joined text is written back into the changed source once; a further round would append
  // another "+c".
  EXPECT_STREQ(a.GetValue(), "x+c");
  EXPECT_STREQ(other.GetValue(), "x+c");
  // Setting b wrote a once; setting a counted twice, for the call itself and for the write-back.
  EXPECT_EQ(changesOfA, 2 + 1);

  // A new separator rewrites at once while enabled; an equal one does not.
  int changesOfOther = 0;
  CFunctionCommand countOther([&] { ++changesOfOther; });
  other.GetValueChangedEvent().AddListener(countOther);
  link.SetSeparator("-");
  // At this point a holds "x+c" and b holds "c"; the new separator goes between the two, and the
  // "+" inside a is plain text by now.
  EXPECT_STREQ(other.GetValue(), "x+c-c");
  link.SetSeparator("-");
  EXPECT_EQ(changesOfOther, 1);

  link.SetEnabled(false);
  link.SetSeparator("*");
  EXPECT_STREQ(other.GetValue(), "x+c-c");
  link.Disconnect();
  other.GetValueChangedEvent().RemoveListener(&countOther);
  a.GetValueChangedEvent().RemoveListener(&countA);
}
