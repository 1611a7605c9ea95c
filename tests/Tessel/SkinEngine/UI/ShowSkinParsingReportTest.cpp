/*
 * Runs ShowSkinParsingReport on in-memory logs and checks both the alert it raises and the lines
 * it leaves in the log. The fixture swaps the toolkit's alert presenter for a recorder that
 * appends to one file-level vector, and puts the former presenter back afterwards. A test fills a
 * log, calls the report and then reads the recorded alerts. As the vector is shared, the
 * table-driven tests clear it before each case, while the tests that count alerts over several
 * calls let it grow.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/UI/ShowSkinParsingReport.h"
#include "gui/GUI/Alerts.h"
#include "tests/binding/GUI/COpenJournal.h"

namespace Tessel::SkinEngine {
namespace {

using CoreUtilities::CMemMessageLog;

// Text and title are copied into strings, so an alert can still be read after the report has
// returned and its buffers are gone.
struct CAlert
{
  GUI::NativeViewHandle parent;
  std::string text;
  std::string title;
  int style;
};
// The presenter is a free function without a context argument, so what it records has to live
// outside the fixture object.
std::vector<CAlert> g_reportAlerts;

// Text and title must not be null, since each one initialises a std::string.
void RecordReportAlert(GUI::NativeViewHandle parent, const char* text, const char* title, int style)
{
  g_reportAlerts.push_back({parent, text, title, style});
}

// Records the toolkit's alerts for the test's lifetime.
class ShowSkinParsingReportTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The vector outlives each fixture object, so alerts of an earlier test would otherwise be
    // counted here.
    g_reportAlerts.clear();
    m_previous = GUI::SetAlertPresenter(&RecordReportAlert);
  }
  void TearDown() override { GUI::SetAlertPresenter(m_previous); }

  // Renders a message as its kind number, a space and its text, such as "2 Skin parsing
  // successful", so that one vector comparison covers order, kind and wording.
  static std::vector<std::string> Texts(const CMemMessageLog& log)
  {
    std::vector<std::string> texts;
    for (const CMemMessageLog::CMessage& message : log.GetMessages())
      texts.push_back(std::to_string(message.kind) + " " + message.text.GetString());
    return texts;
  }

private:
  GUI::AlertPresenter m_previous = nullptr;
};

// Style numbers expected from the report. Zero is the warning style, so a zero style alone does
// not mean that no box is expected; the empty title does.
constexpr int kCritical = 2;
constexpr int kWarningStyle = 0;
constexpr int kInformational = 1;

TEST_F(ShowSkinParsingReportTest, ShowsOneBoxFilteredByTheFlags)
{
  struct CCase
  {
    const char* name;
    std::vector<int> kinds;  // e(rror), w(arning), i(nformation) texts logged in this order
    bool showWarnings;
    bool showInformation;
    // The alert expected; an empty title for none.
    const char* title;
    int style;
    const char* text;
  };
  const int E = CMemMessageLog::kError;
  const int W = CMemMessageLog::kWarning;
  const int I = CMemMessageLog::kInformation;
  // The gravest kind that may be shown picks the title and style. {I, E, W} gives the error box
  // whatever the flags are, and the flags then filter its lines. {W, I} gives the warning box if
  // warnings are shown, else the information box, or nothing with both flags off. In the
  // information box the lines have no kind prefix.
  const CCase cases[] = {
    {"errors, flags off", {I, E, W}, false, false, "Skin Parsing Error", kCritical,
     "There were errors while parsing the skin:\n- error: m1"},
    {"errors, flags on", {I, E, W}, true, true, "Skin Parsing Error", kCritical,
     "There were errors while parsing the skin:\n- info: m0\n- error: m1\n- warning: m2"},
    {"errors, warnings only", {I, E, W}, true, false, "Skin Parsing Error", kCritical,
     "There were errors while parsing the skin:\n- error: m1\n- warning: m2"},
    {"warnings shown", {W, I, W}, true, false, "Skin Parsing Warning", kWarningStyle,
     "There were warnings while parsing the skin:\n- warning: m0\n- warning: m2"},
    {"warnings and information shown", {W, I}, true, true, "Skin Parsing Warning", kWarningStyle,
     "There were warnings while parsing the skin:\n- warning: m0\n- info: m1"},
    {"warnings hidden", {W, I}, false, true, "Skin Parsing Info", kInformational,
     "Information logged during skin parsing:\n- m1\n- Skin parsing successful"},
    {"warnings hidden, no information", {W, I}, false, false, "", 0, ""},
    {"empty log, information shown", {}, false, true, "Skin Parsing Info", kInformational,
     "Information logged during skin parsing:\n- Skin parsing successful"},
    {"empty log", {}, true, false, "", 0, ""},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_reportAlerts.clear();
    CMemMessageLog log;
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
      log.Log(c.kinds[i], ("m" + std::to_string(i)).c_str(), 0);

    ShowSkinParsingReport(log, nullptr, c.showWarnings, c.showInformation);

    // Hidden warnings do not spoil success: {W, I} with both flags off expects no box, yet the
    // report still adds its success line to the log.
    const bool successful = *c.title == 0 || c.style == kInformational;
    std::vector<std::string> expectedLog;
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
      expectedLog.push_back(std::to_string(c.kinds[i]) + " m" + std::to_string(i));
    if (successful)
      expectedLog.push_back("2 Skin parsing successful");
    // Compared before the early exit below, so that the cases without a box check the log too.
    EXPECT_EQ(expectedLog, Texts(log));

    if (*c.title == 0) {
      EXPECT_TRUE(g_reportAlerts.empty());
      continue;
    }
    // A fatal check, because the lines below read element 0.
    ASSERT_EQ(1u, g_reportAlerts.size());
    EXPECT_EQ(c.title, g_reportAlerts[0].title);
    EXPECT_EQ(c.style, g_reportAlerts[0].style);
    EXPECT_EQ(c.text, g_reportAlerts[0].text);
    EXPECT_EQ(nullptr, g_reportAlerts[0].parent);
  }
}

// A log that kept only the first messages of a kind ends the box with one
// line telling how many more of the kinds shown there were.
TEST_F(ShowSkinParsingReportTest, ABoxEndsWithTheCountOfTheMessagesTheLogDidNotKeep)
{
  const int kept = CMemMessageLog::kMaxKeptOfKind;
  CMemMessageLog log;
  // Each kind overruns its own limit, errors by 3 and warnings by 1, which gives the two counts
  // expected in the last line.
  for (int i = 0; i < kept + 3; ++i)
    log.Log(CMemMessageLog::kError, "e", 0);
  for (int i = 0; i < kept + 1; ++i)
    log.Log(CMemMessageLog::kWarning, "w", 0);
  const std::string reason = " not kept: the log keeps the first " + std::to_string(kept) + " messages of each kind";
  struct SCase
  {
    bool showWarnings;
    std::string last;
    int lines;
  };
  // The lines are one heading, the kept messages and the count: kept + 2 for errors alone, 2 *
  // kept + 2 with the warnings. Hidden warnings are left out of the count line as well.
  const SCase cases[] = {
    {false, "- 3 more errors" + reason, kept + 2},
    {true, "- 3 more errors, 1 more warning" + reason, 2 * kept + 2},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.showWarnings);
    g_reportAlerts.clear();
    ShowSkinParsingReport(log, nullptr, c.showWarnings, false);
    ASSERT_EQ(1u, g_reportAlerts.size());
    const std::string& text = g_reportAlerts[0].text;
    // Without any line break rfind gives npos, and npos + 1 wraps to 0, so the whole text would be
    // compared.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.last);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, c.lines);
  }
}

// What closed the parse ends the box, after the count of the messages not
// kept, however many came before it: a bound's refusal after a hundred
// errors, the success the report logs after a hundred information messages.
TEST_F(ShowSkinParsingReportTest, WhatClosedTheParseEndsTheBoxAfterTheCount)
{
  const int kept = CMemMessageLog::kMaxKeptOfKind;
  const std::string reason =
    " not kept: the log keeps the first " + std::to_string(kept) + " messages of each kind and what closes a parse";
  struct SCase
  {
    const char* name;
    int kind;
    const char* closing;  // null for none
    std::string ending;
  };
  // The information case has no closing text of its own, as the report logs the success line that
  // closes it.
  const SCase cases[] = {
    {"errors", CMemMessageLog::kError, "limit", "\n- 3 more errors" + reason + "\n- error: limit"},
    {"information", CMemMessageLog::kInformation, nullptr,
     "\n- 3 more information" + reason + "\n- Skin parsing successful"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    g_reportAlerts.clear();
    CMemMessageLog log;
    for (int i = 0; i < kept + 3; ++i)
      log.Log(c.kind, "m", 0);
    // Logged when the kind is already past its limit, so finding it in the box shows that the
    // limit does not apply to it.
    if (c.closing != nullptr)
      log.LogClosing(c.kind, c.closing);
    ShowSkinParsingReport(log, nullptr, false, true);
    ASSERT_EQ(1u, g_reportAlerts.size());
    const std::string& text = g_reportAlerts[0].text;
    // The sizes are unsigned: with a shorter text the subtraction below would wrap and substr
    // would throw.
    ASSERT_GE(text.size(), c.ending.size());
    EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending);
    // A break precedes each kept message, the count line and the closing line, but not the
    // heading, hence kept + 2.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kept + 2);
  }
}

TEST_F(ShowSkinParsingReportTest, TheBoxBelongsToTheWindowsView)
{
  // A window whose view is never touched: the presenter only records it.
  class CWindow : public Tessel::Testing::CWidgetParent
  {
  public:
    using CWidgetParent::SetNativeViewHandle;
  };
  CWindow window;
  // The handle is just compared, so any distinct non-null value will do, and the window's own
  // address is one.
  const auto view = reinterpret_cast<GUI::NativeViewHandle>(&window);
  window.SetNativeViewHandle(view);
  CMemMessageLog errors;
  errors.Log(CMemMessageLog::kError, "e", 0);
  CMemMessageLog warnings;
  warnings.Log(CMemMessageLog::kWarning, "w", 0);
  // Left empty on purpose: the success line that the report adds is enough to raise the
  // information box.
  CMemMessageLog information;

  ShowSkinParsingReport(errors, &window, false, false);
  ShowSkinParsingReport(warnings, &window, true, false);
  ShowSkinParsingReport(information, &window, false, true);

  ASSERT_EQ(3u, g_reportAlerts.size());
  for (const CAlert& alert : g_reportAlerts) {
    SCOPED_TRACE(alert.title);
    EXPECT_EQ(view, alert.parent);
  }
}

TEST_F(ShowSkinParsingReportTest, ASecondReportOfTheSameLogListsTheEarlierSuccessToo)
{
  // The report adds to the log and never clears it.
  CMemMessageLog log;
  // With both flags off this call shows nothing but still logs its success line. The second call
  // finds that line and adds its own, so one box lists two.
  ShowSkinParsingReport(log, nullptr, false, false);
  ShowSkinParsingReport(log, nullptr, false, true);

  ASSERT_EQ(1u, g_reportAlerts.size());
  EXPECT_EQ("Information logged during skin parsing:\n- Skin parsing successful\n- Skin parsing successful",
            g_reportAlerts[0].text);
}

} // namespace
} // namespace Tessel::SkinEngine
