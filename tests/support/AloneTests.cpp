/*
 * Splits the compiled-in marks anew on each call, to search a test's name for them or to join them
 * for a message.
 */
#include "tests/support/AloneTests.h"

#include <sstream>
#include <vector>

namespace Tessel::Testing {

namespace {

// TESSEL_ALONE_TEST_MARKS: the marks, "|" between them.
std::vector<std::string> Marks()
{
  std::vector<std::string> marks;
  std::istringstream in(TESSEL_ALONE_TEST_MARKS);
  // An empty mark, as "a||b" would give, is dropped: it would be found in every name.
  for (std::string mark; std::getline(in, mark, '|');)
    if (!mark.empty())
      marks.push_back(mark);
  return marks;
}

} // namespace

bool RunsAlone(const std::string& name)
{
  for (const std::string& mark : Marks())
    if (name.find(mark) != std::string::npos)
      return true;
  return false;
}

std::string AloneTestMarks()
{
  std::string text;
  // Without marks the text stays empty.
  for (const std::string& mark : Marks())
    text += (text.empty() ? "\"..." : " or \"...") + mark + "...\"";
  return text;
}

} // namespace Tessel::Testing
