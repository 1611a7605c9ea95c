/*
 * Checks how the skin data takes a built skin apart: what it detaches, runs and deletes, in which
 * order, and what a repeated call still does. Journalling cells, widgets, rows, commands and a
 * model object write their own ends into one shared journal, which is compared with the full
 * expected sequence. Other tests cover the capture count over several controls, the withdrawal of
 * queued openings, rows lent to an enclosing table, and null arguments. Order matters because the
 * parts refer to each other: layouts must be off before the model is disconnected, and children
 * must leave containers that outlive the skin.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingCaptureObject.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingCommand.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingNativeWidget.h"
#include "tests/binding/GUI/COpenJournal.h"
#include "tests/gui/GUI/CRecordingLightWidget.h"
#include "tests/gui/Layout/CTestLayoutCell.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::SkinEngine {
namespace {

using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CJournal;
using Tessel::Testing::CRecordingCaptureObject;
using Tessel::Testing::CRecordingCommand;
using Tessel::Testing::CRecordingNativeWidget;

// A root cell that records being switched off, detached and deleted.
class CJournalCell : public Tessel::Testing::CTestLayoutCell
{
public:
  CJournalCell(CJournal& journal, std::string name)
    : CTestLayoutCell(10, 10), m_journal(journal), m_name(std::move(name))
  {
  }
  ~CJournalCell() override { m_journal.calls.push_back("delete " + m_name); }
  // Only switching off is recorded, so switching on while the skin is being set up adds no entry.
  void EnableLayout(bool enable) override
  {
    if (!enable)
      m_journal.calls.push_back("layout off " + m_name);
    CTestLayoutCell::EnableLayout(enable);
  }
  void Detach() override
  {
    // Recorded before the base class acts, so the entry stands ahead of whatever the detaching
    // sets off.
    m_journal.calls.push_back("detach " + m_name);
    CTestLayoutCell::Detach();
  }

private:
  CJournal& m_journal;
  std::string m_name;
};

// A light widget that records leaving its parent and being deleted.
class CJournalLightWidget : public Tessel::Testing::CRecordingLightWidget
{
public:
  CJournalLightWidget(CJournal& journal, std::string name)
    : CRecordingLightWidget(10, 10), m_journal(journal), m_name(std::move(name))
  {
  }
  ~CJournalLightWidget() override { m_journal.calls.push_back("delete " + m_name); }
  // Only the loss of the parent is recorded; being placed in a host passes without an entry.
  void SetParent(GUI::ILightWidget* value, bool owned) override
  {
    if (value == nullptr)
      m_journal.calls.push_back("unparent " + m_name);
    CRecordingLightWidget::SetParent(value, owned);
  }

private:
  CJournal& m_journal;
  std::string m_name;
};

// An object of the skin's model: its disconnection runs a check, its
// deletion is recorded.
class CJournalModelObject : public Core::IDisconnect
{
public:
  CJournalModelObject(CJournal& journal, std::function<void()> onDisconnect = {})
    : m_journal(journal), m_onDisconnect(std::move(onDisconnect))
  {
  }
  ~CJournalModelObject() override { m_journal.calls.push_back("delete model object"); }
  void Disconnect() override
  {
    // Written before the check runs, so anything the check reports follows this entry in the
    // journal.
    m_journal.calls.push_back("disconnect model");
    // Calling an empty std::function throws, and the callback is empty by default.
    if (m_onDisconnect)
      m_onDisconnect();
  }

private:
  CJournal& m_journal;
  std::function<void()> m_onDisconnect;
};

// A row of someone else's table, seen through a recorder.
class CJournalRow : public Layout::ITableLayoutRow
{
public:
  CJournalRow(CJournal& journal, std::string name, Layout::ITableLayoutRow* row)
    : m_journal(journal), m_name(std::move(name)), m_row(row)
  {
  }
  void Remove() override
  {
    m_journal.calls.push_back("remove " + m_name);
    // The fixture's rows wrap no real row; for them the recorded call is all that happens.
    if (m_row != nullptr)
      m_row->Remove();
  }

private:
  CJournal& m_journal;
  std::string m_name;
  // Borrowed from the table it belongs to, so it is not deleted here.
  Layout::ITableLayoutRow* m_row;
};

class CGUISkinDataTest : public ::testing::Test
{
protected:
  std::unique_ptr<CGUISkinData> MakeData(CoreUtilities::CMemMessageLog* log = nullptr)
  {
    // The data gets pointers to the fixture's timers and invoker; tests hold the data in locals,
    // which go before the fixture does.
    return std::make_unique<CGUISkinData>(&m_timers, &m_invoker, log);
  }

  // Two of each, as a build registers them, in a container and a host that
  // outlive the skin.
  void Fill(CGUISkinData& data)
  {
    // The 1 hands the object over to the model, which is why "delete model object" shows up when
    // the data is cleared.
    data.GetModel().AddDisconnect(new CJournalModelObject(journal, [this] { OnModelDisconnected(); }), 1);
    for (const char* name : {"cell1", "cell2"})
    {
      auto* cell = new CJournalCell(journal, name);
      // The 0 leaves the cell unowned by the container, since the skin data is the one that
      // deletes it.
      container.AddCell(cell, Layout::CLayoutOptions(), 0);
      data.AddRootCell(cell);
      cells.push_back(cell);
    }
    for (const char* name : {"light1", "light2"})
    {
      auto* widget = new CJournalLightWidget(journal, name);
      // Here the host does own the widget, until the disconnection takes it out.
      host.AddChild(widget, true);
      data.RegisterLightWidget(widget);
      lights.push_back(widget);
    }
    data.RegisterNativeWidget(new CRecordingNativeWidget(journal, "native1"));
    data.RegisterNativeWidget(new CRecordingNativeWidget(journal, "native2"));
    // Handed over as well: the data runs the command once and then deletes it.
    data.AddDisconnectCommand(new CRecordingCommand(journal, "command1"));
    data.AddDisconnectCommand(new CRecordingCommand(journal, "command2"));
    data.AddTableRow(&row1);
    data.AddTableRow(&row2);
    data.AddFontFile("/nowhere/font.ttf");
    data.ConnectCaptureObject(&control);
    // The journal should hold only the taking apart, not traces of the setup.
    journal.calls.clear();
  }

  // What the model sees of the rest when it is disconnected: its
  // collections' items leave then, and must find no layout to run.
  void OnModelDisconnected()
  {
    // Reported as an entry and not as a failure, because DisconnectAll and Clear differ here and
    // their expected journals say so.
    if (control.GetListenerCount() != 0)
      journal.calls.push_back("control still followed");
    // No test expects this entry: in both sequences the layouts must be off by the time the model
    // goes.
    for (Layout::ILayoutCell* cell : cells)
      if (cell->IsLayoutEnabled())
        journal.calls.push_back("layout still on");
  }

  // Declared first and so destroyed last, since the rows below keep references to it.
  CJournal journal;
  Layout::CGroupLayoutCell container{0, 0, 0, 0, 0, 0};
  Tessel::Testing::CRecordingLightWidget host{100, 100};
  CJournalRow row1{journal, "row1", nullptr};
  CJournalRow row2{journal, "row2", nullptr};
  CRecordingCaptureObject control;
  // Plain pointers to objects the data deletes, so they may be used only until Clear reaches the
  // cells.
  std::vector<Layout::ILayoutCell*> cells;
  std::vector<Tessel::Testing::CRecordingLightWidget*> lights;

private:
  Tessel::Testing::CHandTimerProvider m_timers;
  Tessel::Testing::CQueuedInvoker m_invoker;
};

TEST_F(CGUISkinDataTest, DisconnectAllCutsTheSkinLooseInOrderAndAgainOnlyDetaches)
{
  auto data = MakeData();
  Fill(*data);

  // Goes through the interface an owner would use, which has to lead to the same work as
  // DisconnectAll.
  static_cast<Core::IDisconnect&>(*data).Disconnect();

  // Cells and light widgets go last registered first, while the commands run in the order they
  // were added, each deleted right after its run. The control is still followed while the model is
  // disconnected, and no cell, row or widget is deleted at this stage.
  EXPECT_EQ((std::vector<std::string>{"layout off cell2", "layout off cell1", "disconnect model",
                                      "control still followed", "detach cell2", "detach cell1", "unparent light2",
                                      "unparent light1", "run command1", "delete command1", "run command2",
                                      "delete command2"}),
            journal.calls);
  for (std::size_t i = 0; i < cells.size(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_FALSE(cells[i]->HasParent());
    EXPECT_FALSE(cells[i]->IsLayoutEnabled());
    // The same index serves both vectors because Fill adds two of each.
    EXPECT_EQ(nullptr, lights[i]->parent);
  }
  EXPECT_FALSE(data->GetModel().IsEnabled());

  journal.calls.clear();
  // The commands are used up and the model is already off, so only the steps on cells and light
  // widgets repeat; these are still registered with the data.
  data->DisconnectAll();
  EXPECT_EQ((std::vector<std::string>{"layout off cell2", "layout off cell1", "detach cell2", "detach cell1",
                                      "unparent light2", "unparent light1"}),
            journal.calls);
}

TEST_F(CGUISkinDataTest, ClearDestroysEverythingInOrderAndKeepsTheRefreshPriority)
{
  auto data = MakeData();
  data->SetRefreshPriority(2);
  Fill(*data);
  int released = 0;
  CFunctionCommand countRelease([&] { ++released; });
  data->GetCaptureEndEvent().AddListener(countRelease);
  // Leaves a gesture open, so that Clear has a capture to forget.
  control.Begin();
  ASSERT_TRUE(data->IsCaptured());

  data->Clear();

  // There is no "control still followed" here: Clear lets go of the controls before it disconnects
  // the model. After the steps DisconnectAll also takes, things are deleted kind by kind: model
  // objects, cells, rows, native widgets, light widgets. Within the last four kinds the last
  // registered goes first.
  EXPECT_EQ((std::vector<std::string>{"layout off cell2", "layout off cell1", "disconnect model", "detach cell2",
                                      "detach cell1", "unparent light2", "unparent light1", "run command1",
                                      "delete command1", "run command2", "delete command2", "delete model object",
                                      "delete cell2", "delete cell1", "remove row2", "remove row1", "delete native2",
                                      "delete native1", "delete light2", "delete light1"}),
            journal.calls);
  // The gesture under way is forgotten without a released event.
  EXPECT_FALSE(data->IsCaptured());
  EXPECT_EQ(0, released);
  // Both the begin and the end listener must be gone, or the surviving control would still call
  // into the data.
  EXPECT_EQ(0, control.GetListenerCount());
  // The priority set before Fill is a setting and not part of the built skin, so it survives.
  EXPECT_EQ(2, data->GetRefreshPriority());

  // Emptied: a second clear, and the destructor's, find nothing to do.
  journal.calls.clear();
  // Not one entry may be added from here on; a second "delete" would mean an object released
  // twice.
  data->Clear();
  data.reset();
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(CGUISkinDataTest, LightWidgetsLeaveTheHostThatOwnedThemWhenDisconnected)
{
  // A build places its light widgets in their host as owned children; from
  // the disconnection on only the skin data owns them, so the host may go
  // first without deleting them twice.
  auto data = MakeData();
  // A local host hides the fixture's one, because this one has to be destroyed before the skin
  // data.
  auto host = std::make_unique<Tessel::Testing::CLightParent>();
  auto* widget = new Tessel::Testing::CLightParent();
  host->AddChild(widget, true);
  data->RegisterLightWidget(widget);

  data->DisconnectAll();

  EXPECT_EQ(nullptr, widget->GetParent());
  // The widget is no longer its child, so the host's destructor must leave it alone; the data
  // deletes it on the next line.
  host.reset();
  data.reset();
}

TEST_F(CGUISkinDataTest, GesturesOfAllControlsMakeOneNestedCapture)
{
  // Steps: "a+"/"a-" begin and end a gesture of control a, "a~" disconnects
  // a from the data; the same for b.
  struct SCase
  {
    const char* steps;
    const char* events;
    bool capturedAtEnd;
  };
  // In the fourth row the count goes 1, 0, stays 0, then 1, so a second "captured" is due; a count
  // of -1 would have swallowed it. In the fifth, a's end is not heard after the disconnection, so
  // b takes the count from 1 to 2 and back to 1, without an event and still captured.
  const SCase cases[] = {
    {"a+ b+ a- b-", "captured released", false},
    {"a+ b+ b- a-", "captured released", false},
    {"a- a+ a-", "captured released", false},            // an end without a begin is ignored
    {"a+ a- a- a+", "captured released captured", true}, // never below 0
    {"a+ a~ a- b+ b-", "captured", true},                // a's gesture stays counted
    {"a~ a+ a-", "", false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.steps);
    // The controls are declared before the data and so outlive it, which lets the data remove its
    // listeners from them safely at any point.
    CRecordingCaptureObject a;
    CRecordingCaptureObject b;
    auto data = MakeData();
    std::string events;
    CFunctionCommand onCaptured([&] { events += events.empty() ? "captured" : " captured"; });
    CFunctionCommand onReleased([&] { events += events.empty() ? "released" : " released"; });
    data->GetCaptureBeginEvent().AddListener(onCaptured);
    data->GetCaptureEndEvent().AddListener(onReleased);
    data->ConnectCaptureObject(&a);
    data->ConnectCaptureObject(&b);

    const std::string steps = c.steps;
    // A step takes three characters: the control, the action and a space. The test on i + 1 admits
    // the last step, which has no space after it, and skips an empty string.
    for (std::size_t i = 0; i + 1 < steps.size(); i += 3)
    {
      CRecordingCaptureObject& control = steps[i] == 'a' ? a : b;
      if (steps[i + 1] == '+')
        control.Begin();
      else if (steps[i + 1] == '-')
        control.End();
      else
      {
        data->DisconnectCaptureObject(&control);
        // Checked at once, since a listener left behind would let later gestures of this control
        // change the count.
        EXPECT_EQ(0, control.GetListenerCount());
      }
    }
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.capturedAtEnd, data->IsCaptured());

    // Clear lets go of every control and forgets the count silently.
    data->Clear();
    // This matters for the rows that end captured: Clear sets them free, yet the event text must
    // stay as it was.
    EXPECT_FALSE(data->IsCaptured());
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(0, a.GetListenerCount() + b.GetListenerCount());
  }
}

TEST_F(CGUISkinDataTest, ACaptureObjectThatOutlivesTheDataIsLeftWithoutListeners)
{
  CRecordingCaptureObject survivor;
  {
    auto data = MakeData();
    data->ConnectCaptureObject(&survivor);
    data->ConnectCaptureObject(&survivor);
    // A connection adds two listeners, one for the begin and one for the end, and connecting the
    // same control twice is not merged: 2 * 2 = 4. The destructor has to remove all four.
    ASSERT_EQ(4, survivor.GetListenerCount());
  }
  EXPECT_EQ(0, survivor.GetListenerCount());
  // Would reach the destroyed data's commands if one were left behind.
  survivor.Begin();
  survivor.End();
}

TEST_F(CGUISkinDataTest, WithdrawnNativeWidgetsLoseTheirQueuedOpenings)
{
  CSkinWidgetOpenList openList;
  CRecordingNativeWidget stranger(journal, "stranger");
  auto data = MakeData();
  auto* first = new CRecordingNativeWidget(journal, "native1");
  auto* second = new CRecordingNativeWidget(journal, "native2");
  data->RegisterNativeWidget(first);
  data->RegisterNativeWidget(second);
  // Queued in another order than the widgets were registered, with a foreign opening in between,
  // so the removal has to pick by widget and not by position.
  openList.QueueOpen(second, new CRecordingCommand(journal, "open native2"));
  openList.QueueOpen(&stranger, new CRecordingCommand(journal, "open stranger"));
  openList.QueueOpen(first, new CRecordingCommand(journal, "open native1"));

  // Has to happen before OpenAll, which would otherwise run openings for widgets that have been
  // withdrawn.
  data->WithdrawNativeWidgets(openList);
  openList.OpenAll();
  data.reset();

  // The openings of the two registered widgets are deleted without a run, while the stranger's
  // runs as usual. The widgets themselves stay until the data is destroyed.
  EXPECT_EQ((std::vector<std::string>{"delete open native1", "delete open native2", "run open stranger",
                                      "delete open stranger", "delete native2", "delete native1"}),
            journal.calls);
}

TEST_F(CGUISkinDataTest, AnItemsRowLeavesTheEnclosingTableAfterTheItemsCells)
{
  // The enclosing skin owns a table as its root cell; two collection items
  // each added a row of their own with a cell of their own. The first item
  // goes alone, the second is one of the enclosing model's objects.
  bool outerCellGone = false;
  bool itemCellGone = false;
  auto skin = MakeData();
  auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 0, 0);
  skin->AddRootCell(table);
  // AddCell is given no row, so the row has to be added first for the cell to land in it. The 0
  // leaves the cell's deletion to someone other than the table.
  const auto addRow = [&](Layout::ILayoutCell* cell) {
    Layout::ITableLayoutRow* row = table->AddRow(Layout::CTableLayoutCell::SRowOptions());
    table->AddCell(cell, Layout::CLayoutOptions(), 0);
    return row;
  };
  // The item registers both the row and the cell: the cell is its own to delete, while the row
  // belongs to the table and can only be removed from it.
  const auto addItem = [&](CGUISkinData& item, int height, bool* gone) {
    auto* cell = new Tessel::Testing::CTestLayoutCell(30, height, gone);
    item.AddTableRow(addRow(cell));
    item.AddRootCell(cell);
  };
  Tessel::Testing::CTestLayoutCell above(30, 5, &outerCellGone);
  Tessel::Testing::CTestLayoutCell below(30, 7);
  addRow(&above);
  auto item = MakeData();
  addItem(*item, 100, &itemCellGone);
  CGUISkinData* owned = MakeData().release();
  addItem(*owned, 1000, nullptr);
  // The adapter lets the enclosing model own a whole skin data, so the second item is deleted
  // along with the model's other objects.
  skin->GetModel().TakeOwnership(new CoreUtilities::TDestroyAdapter<CGUISkinData>(owned));
  addRow(&below);
  table->UpdateLayout();
  // The heights are chosen so that the sum, 1112 here, shows which rows are present.
  ASSERT_EQ(5 + 100 + 1000 + 7, table->GetSize().height);

  item->Clear();

  EXPECT_TRUE(itemCellGone);
  table->UpdateLayout();
  // Just the 100 of the first item is missing, which makes 1012; its row went without disturbing
  // its neighbours.
  EXPECT_EQ(5 + 1000 + 7, table->GetSize().height);
  EXPECT_TRUE(above.HasParent());
  EXPECT_TRUE(below.HasParent());

  // The owned item's row leaves the table before the table goes.
  skin->Clear();
  EXPECT_FALSE(above.HasParent());
  EXPECT_FALSE(below.HasParent());
  // The cells above and below were only lent to the table, so its end detaches them but must not
  // delete them.
  EXPECT_FALSE(outerCellGone);
}

TEST_F(CGUISkinDataTest, NullPointersAreIgnoredWithAWarning)
{
  // The text beside each call must appear in the warning, so it has to match the wording used by
  // the skin data.
  const std::vector<std::pair<const char*, std::function<void(CGUISkinData&)>>> cases = {
    {"font file name", [](CGUISkinData& d) { d.AddFontFile(nullptr); }},
    {"native widget", [](CGUISkinData& d) { d.RegisterNativeWidget(nullptr); }},
    {"light widget", [](CGUISkinData& d) { d.RegisterLightWidget(nullptr); }},
    {"root cell", [](CGUISkinData& d) { d.AddRootCell(nullptr); }},
    {"table row", [](CGUISkinData& d) { d.AddTableRow(nullptr); }},
    {"disconnect command", [](CGUISkinData& d) { d.AddDisconnectCommand(nullptr); }},
    {"capture object", [](CGUISkinData& d) { d.ConnectCaptureObject(nullptr); }},
  };
  for (const auto& [what, add] : cases)
  {
    SCOPED_TRACE(what);
    CoreUtilities::CMemMessageLog log;
    auto logged = MakeData(&log);
    add(*logged);
    // Exactly one message is due, and the test stops otherwise, because the next lines read the
    // first entry.
    ASSERT_EQ(1, log.GetMessagesCount());
    EXPECT_EQ(CoreUtilities::CMemMessageLog::kWarning, log.GetMessages()[0].kind);
    EXPECT_NE(std::string::npos, std::string(log.GetMessages()[0].text.GetString()).find(what));
    // Nothing stored: disconnecting and clearing touch no null.
    logged->DisconnectAll();
    logged->Clear();

    // The same call without a log has to be ignored just as quietly, so the null log must not be
    // touched.
    auto silent = MakeData();
    add(*silent);
    silent->DisconnectAll();
  }
}

} // namespace
} // namespace Tessel::SkinEngine
