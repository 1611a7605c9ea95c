/*
 * Turns a script's text into a list of steps for a player to carry out in order. Reading loads the
 * whole file and hands it to the parser, which trims each line, splits it into words and looks the
 * first word up before its arguments are read. That lookup both decides whether a word is known
 * and supplies the wording of the error. The first bad line ends the parse with a message naming
 * file and line. Nothing is kept between calls.
 */
#include "tools/tessel_host/CEditorScript.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Tessel::Platform::Cocoa {

namespace {

using EKind = SEditorStep::EKind;

// The bound, in either sign, for positions and for drag distances alike.
constexpr int kLargestCoordinate = 32767;

// Accepts text only when the whole of it is one number in range: "12px" stops short of the end and
// "+5" is refused by from_chars. value is left alone on failure.
bool ReadInt(const std::string& text, int low, int high, int& value)
{
  int parsed = 0;
  const char* end = text.data() + text.size();
  const auto [at, problem] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || problem != std::errc() || at != end || parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

// "X,Y" as two integers.
bool ReadPair(const std::string& text, int& x, int& y)
{
  // Splits at the first comma, so in "1,2,3" the second part is "2,3", which ReadInt refuses. x
  // may already be set when y fails.
  const std::size_t comma = text.find(',');
  return comma != std::string::npos &&
         ReadInt(text.substr(0, comma), -kLargestCoordinate, kLargestCoordinate, x) &&
         ReadInt(text.substr(comma + 1), -kLargestCoordinate, kLargestCoordinate, y);
}

std::string Trim(const std::string& text)
{
  // Counting "\r" as a blank lets files with CRLF line ends read the same.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos)
    return "";
  // The last index less the first, plus one: in "  wait 5\r" these are 2 and 7, giving the 6
  // characters of "wait 5".
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// What each step takes, for messages.
const char* UsageOf(const std::string& word)
{
  if (word == "click" || word == "double-click" || word == "right-click")
    return "X,Y";
  if (word == "drag")
    return "X,Y DX,DY, then shift, control or alt to hold";
  if (word == "wheel")
    return "X,Y STEPS (-100 to 100, up when positive)";
  if (word == "choose")
    return "a menu item's title";
  if (word == "answer")
    return "a file's path";
  if (word == "cancel" || word == "ok")
    return "nothing more";
  if (word == "wait")
    return "milliseconds (0 to 600000)";
  if (word == "snapshot")
    return "a file";
  // Null marks an unknown word; Parse relies on it to turn such a line away before ParseStep.
  return nullptr;
}

// One line's step; false when it is malformed.
bool ParseStep(const std::string& word, const std::vector<std::string>& words, const std::string& rest,
               SEditorStep& step)
{
  const std::size_t count = words.size();
  if (word == "click" || word == "double-click" || word == "right-click")
  {
    step.kind = word == "click" ? EKind::kClick : word == "double-click" ? EKind::kDoubleClick : EKind::kRightClick;
    // The count is checked first, so words[1] is read only when it exists. "click 10, 20" splits
    // into three words and is refused.
    return count == 2 && ReadPair(words[1], step.x, step.y);
  }
  if (word == "drag")
  {
    step.kind = EKind::kDrag;
    if (count < 3 || !ReadPair(words[1], step.x, step.y) || !ReadPair(words[2], step.dx, step.dy))
      return false;
    for (std::size_t i = 3; i < count; ++i)
    {
      const std::uint32_t key = words[i] == "shift"     ? SEditorStep::kShift
                                : words[i] == "control" ? SEditorStep::kControl
                                : words[i] == "alt"     ? SEditorStep::kAlt
                                                        : 0;
      // Zero stands for a word that names no key. Keys are or-ed together, so their order and
      // repeats make no difference.
      if (key == 0)
        return false;
      step.keys |= key;
    }
    return true;
  }
  if (word == "wheel")
  {
    step.kind = EKind::kWheel;
    // The wheel's steps travel in dy, whose sign gives the direction; zero would turn nothing and
    // is refused.
    return count == 3 && ReadPair(words[1], step.x, step.y) &&
           ReadInt(words[2], -CEditorScript::kMostWheelSteps, CEditorScript::kMostWheelSteps, step.dy) &&
           step.dy != 0;
  }
  if (word == "wait")
  {
    step.kind = EKind::kWait;
    return count == 2 && ReadInt(words[1], 0, CEditorScript::kLongestWait, step.milliseconds);
  }
  if (word == "cancel" || word == "ok")
  {
    step.kind = word == "ok" ? EKind::kOk : EKind::kCancel;
    return count == 1;
  }
  // Only choose, answer and snapshot get here, as Parse has refused unknown words. They take the
  // rest of the line rather than words, so titles and paths may hold spaces.
  step.kind = word == "choose" ? EKind::kChoose : word == "answer" ? EKind::kAnswer : EKind::kSnapshot;
  step.text = rest;
  return !rest.empty();
}

} // namespace

bool CEditorScript::Parse(const std::string& text, const std::string& file, std::vector<SEditorStep>& steps,
                          std::string& error)
{
  // On failure steps keeps those read before the bad line, so a caller should go by the result.
  steps.clear();
  std::istringstream lines(text);
  std::string line;
  // Skipped lines are counted too, so the number in a message is the one a text editor shows.
  for (int number = 1; std::getline(lines, line); ++number)
  {
    line = Trim(line);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;)
      words.push_back(word);
    const std::string& word = words.front();
    const std::size_t space = line.find_first_of(" \t");
    // Only the ends are trimmed: "choose A > B" gives "A > B", with its inner spaces as typed.
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    SEditorStep step;
    step.line = number;
    const char* usage = UsageOf(word);
    if (usage == nullptr)
    {
      error = file + ":" + std::to_string(number) + ": unknown step \"" + word +
              "\": give click, double-click, right-click, drag, wheel, choose, answer, cancel, wait or snapshot";
      return false;
    }
    if (!ParseStep(word, words, rest, step))
    {
      error = file + ":" + std::to_string(number) + ": cannot read \"" + line + "\": " + word + " takes " + usage;
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

bool CEditorScript::Read(const std::string& file, std::vector<SEditorStep>& steps, std::string& error)
{
  std::error_code problem;
  std::ifstream stream(file, std::ios::binary);
  // The error_code form reports a missing file by returning false instead of throwing. A folder is
  // refused here, as opening one may succeed on some systems.
  if (!std::filesystem::is_regular_file(file, problem) || !stream)
  {
    error = "cannot read the script \"" + file + "\"";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad())
  {
    error = "cannot read the script \"" + file + "\"";
    return false;
  }
  return Parse(text, file, steps, error);
}

} // namespace Tessel::Platform::Cocoa
