#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/OpenGL/C3DCompositeObject.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingCommand.h"
#include "tests/binding/GUI/COpenJournal.h"
#include "tests/gui/Layout/CTestLayoutCell.h"

namespace Tessel::SkinEngine {
namespace {

using Containers::IConstNamedAttributes;
using Testing::CHandlerRig;
using Testing::Messages;
using Tessel::Testing::CCreatableWidget;
using Tessel::Testing::CJournal;
using Tessel::Testing::CLightParent;
using Tessel::Testing::CRecordingChild;
using Tessel::Testing::CRecordingCommand;
using Tessel::Testing::CTestLayoutCell;
using Tessel::Testing::CWidgetParent;
using CHandlerState = CSkinUIElementsHandler::CHandlerState;

std::string Hex(const Core::CRGBColor& color)
{
  // Exactly full: "#", six digits and the terminating zero. The colour (16, 32, 48) gives
  // "#102030".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
  return text;
}

// Stand-ins for the element handlers of the later element families: each
// pushes its whole context on every path, as theirs will, and fails when
// "fail" is "true"; the handler's own close handlers pop. PROBE writes the
// context it meets.
class CNestingElements
{
public:
  // Opens go to this object, closes straight to the handler under test, so the cases exercise the
  // handler's own popping. TABLE_ROW is not bound here, and the cases that use it meet the
  // handler's own treatment.
  explicit CNestingElements(CHandlerRig& rig) : m_handler(rig.handler)
  {
    CSkinParser& parser = rig.parser;
    BindElementOpenHandler(parser, "W", this, &CNestingElements::OpenWidget);
    BindElementCloseHandler(parser, "W", &m_handler, &CSkinUIElementsHandler::CloseWidget);
    BindElementOpenHandler(parser, "G", this, &CNestingElements::OpenGroup);
    BindElementCloseHandler(parser, "G", &m_handler, &CSkinUIElementsHandler::CloseGroup);
    BindElementOpenHandler(parser, "T", this, &CNestingElements::OpenTable);
    BindElementCloseHandler(parser, "T", &m_handler, &CSkinUIElementsHandler::CloseTable);
    BindElementOpenHandler(parser, "V", this, &CNestingElements::OpenView3D);
    BindElementCloseHandler(parser, "V", &m_handler, &CSkinUIElementsHandler::CloseView3D);
    BindElementOpenHandler(parser, "O", this, &CNestingElements::Open3DObject);
    BindElementCloseHandler(parser, "O", &m_handler, &CSkinUIElementsHandler::Close3DObject);
    BindElementOpenHandler(parser, "TIP", this, &CNestingElements::OpenTooltip);
    BindElementCloseHandler(parser, "TIP", &m_handler, &CSkinUIElementsHandler::CloseTooltip);
    // Has no close handler because a probe pushes nothing that would need popping.
    BindElementOpenHandler(parser, "PROBE", this, &CNestingElements::OpenProbe);
  }

  // One entry per PROBE, in the order the parser reaches them.
  std::vector<std::string> probes;
  CWidgetParent widget;
  // Shared by every W, G and V, so nested ones push the same address again. The container column
  // therefore does not tell how deep a probe is; the font height does.
  Layout::CGroupLayoutCell group{0, 0, 0, 0, 0, 0};
  Layout::CTableLayoutCell table{0, 0, 0, 0, 0, 0};

private:
  // An element without the attribute succeeds, and so does one with any value other than "true".
  static bool Succeeds(const IConstNamedAttributes& attributes)
  {
    return !Containers::IsAttributeEqual(attributes, "fail", "true");
  }
  // All pushes come before the answer is decided. The close handler pops even after a failed open,
  // so returning early would make it take away the context of an outer element.
  bool OpenWidget(const IConstNamedAttributes& attributes)
  {
    m_handler.PushTextStyle(attributes);
    m_handler.PushContainer(&group);
    m_handler.PushWidgetParent(&widget, nullptr);
    return Succeeds(attributes);
  }
  bool OpenGroup(const IConstNamedAttributes& attributes)
  {
    m_handler.PushTextStyle(attributes);
    m_handler.PushContainer(&group);
    return Succeeds(attributes);
  }
  // The table goes on two stacks, as the container for new cells and as the table that rows belong
  // to. CloseTable takes off both, together with the text style.
  bool OpenTable(const IConstNamedAttributes& attributes)
  {
    m_handler.PushTextStyle(attributes);
    m_handler.PushContainer(&table);
    m_handler.PushTable(&table);
    return Succeeds(attributes);
  }
  bool OpenView3D(const IConstNamedAttributes& attributes)
  {
    // The answer is kept until the 3D parent is pushed too, so that CloseView3D finds a complete
    // context whether or not the open succeeded.
    const bool result = OpenWidget(attributes);
    m_handler.Push3DParent(&m_scene);
    return result;
  }
  // Changes the 3D parent alone; text style, container and widget parent stay those of the
  // surrounding view.
  bool Open3DObject(const IConstNamedAttributes&)
  {
    m_handler.Push3DParent(&m_object);
    return true;
  }
  bool OpenTooltip(const IConstNamedAttributes& attributes) { return Succeeds(attributes); }
  bool OpenProbe(const IConstNamedAttributes&)
  {
    // Objects are recognised by raw address, with "-" for null. The handler hands out interface
    // pointers, so each must have the same address as the object listed here. An address not in
    // the map makes at() throw, which fails the test.
    const std::map<const void*, std::string> names = {
      {nullptr, "-"}, {&widget, "widget"}, {&group, "group"}, {&table, "table"}, {&m_scene, "scene"},
      {&m_object, "object"}};
    const Graphics::CSharedFont& font = m_handler.GetCurrentFont();
    const Layout::ILayoutCell* container = m_handler.GetCurrentContainer();
    // Writes font height/width, text colour, container, table, native parent, light host and 3D
    // parent, in this order. "20/0 #102030 group - widget - -" is a probe inside a widget, with no
    // table, light host or 3D parent.
    probes.push_back(std::to_string(font.GetHeight()) + "/" + std::to_string(font.GetWidth()) + " " +
                     Hex(m_handler.GetCurrentTextColor()) + " " + names.at(container) + " " +
                     names.at(m_handler.GetCurrentTable()) + " " + names.at(m_handler.GetCurrentParent().first) +
                     " " + names.at(m_handler.GetCurrentParent().second) + " " +
                     names.at(m_handler.GetCurrent3DParent()));
    return true;
  }

  CSkinUIElementsHandler& m_handler;
  GUI::OpenGL::C3DCompositeObject m_scene;
  GUI::OpenGL::C3DCompositeObject m_object;
};

// Every stack is empty: each top is the saved state's value.
void ExpectNothingPushed(const CSkinUIElementsHandler& handler)
{
  // GetState answers with the saved values and not with the stack tops, so anything left on a
  // stack that differs from them shows up below.
  const CHandlerState saved = handler.GetState();
  EXPECT_EQ(handler.GetCurrentContainer(), saved.container);
  EXPECT_EQ(handler.GetCurrentTable(), saved.table);
  EXPECT_EQ(handler.GetCurrentParent(), CSkinUIElementsHandler::CWidgetPair(saved.nativeParent, saved.lightHost));
  EXPECT_EQ(handler.GetCurrent3DParent(), saved.parent3D);
  EXPECT_TRUE(handler.GetCurrentFont().Equals(saved.font));
  EXPECT_EQ(handler.GetCurrentTextColor(), saved.textColor);
}

TEST(CSkinUIElementsHandlerTest, NestedElementsInheritTheirContextAndPopItWhateverTheirOpenAnswered)
{
  struct SCase
  {
    const char* name;
    const char* skin;
    bool parsed;
    std::vector<std::string> probes;
    std::vector<std::string> errors;
  };
  // In the first case the font starts at 13, is set to 12, grows by 150% to 18 and by "+2" to 20,
  // and returns to 12 once those elements close. The row changes the colour for its own content
  // only. Inside O the 3D parent is the object, after it the scene again; the tooltip between them
  // changes nothing that the probe sees.
  const SCase cases[] = {
    {"well formed",
     R"(<SKIN><G text_color="#102030" font_size="12"><PROBE/>
          <G font_size="150%"><PROBE/><W font_height="+2"><PROBE/></W></G>
          <T><TABLE_ROW text_color="#0000ff"><PROBE/></TABLE_ROW><PROBE/></T>
          <V><O><PROBE/></O><TIP/><PROBE/></V><PROBE/></G><PROBE/></SKIN>)",
     true,
     {"12/0 #102030 group - - - -", "18/0 #102030 group - - - -", "20/0 #102030 group - widget - -",
      "12/0 #0000ff table table - - -", "12/0 #102030 table table - - -", "12/0 #102030 group - widget - object",
      "12/0 #102030 group - widget - scene", "12/0 #102030 group - - - -", "13/0 #000000 - - - - -"},
     {}},
    {"failing opens",
     R"(<SKIN><W fail="true" font_size="40"><TABLE_ROW font_size="50"><PROBE/></TABLE_ROW><PROBE/></W>
          <G fail="true"><T fail="true"><V fail="true"><TIP fail="true"/></V></T></G><PROBE/></SKIN>)",
     false,
     {"50/0 #000000 group - widget - -", "40/0 #000000 group - widget - -", "13/0 #000000 - - - - -"},
     {"E: Cannot TABLE_ROW element outside a TABLE element."}},
  };
  // In the second case the content of a failed element is still parsed in that element's context:
  // 40 inside W. The row outside a table reports an error but applies its style, 50, and the
  // closing tag takes it off again. The last probe is back at 13, so no failed open left anything
  // behind.
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CHandlerRig rig;
    CHandlerState root;
    // An explicit height gives the saved state a recognisable mark: a probe showing 13 has no text
    // style left on the stack.
    root.font.SetHeight(13);
    rig.handler.SetState(root);
    CNestingElements elements(rig);

    EXPECT_EQ(rig.Parse(c.skin), c.parsed);

    EXPECT_EQ(elements.probes, c.probes);
    std::vector<std::string> errors;
    // Searching backwards from position 0 can match only at the very start, so this picks the
    // messages that begin with "E: ".
    for (const std::string& message : Messages(rig.log))
      if (message.rfind("E: ", 0) == 0)
        errors.push_back(message);
    EXPECT_EQ(errors, c.errors);
    ExpectNothingPushed(rig.handler);
    // Popping an empty stack is harmless.
    rig.handler.CloseView3D();
    rig.handler.CloseTable();
    // None of these closes has a matching open. Each must leave the saved value in place instead
    // of removing something below it.
    rig.handler.CloseTableRow();
    ExpectNothingPushed(rig.handler);
  }
}

TEST(CSkinUIElementsHandlerTest, StateRoundTripsWithTheContainersCellAndTheTablesRow)
{
  CHandlerRig rig;
  Layout::CGroupLayoutCell group(0, 0, 0, 0, 0, 0);
  // Handed over to the group by AddCell; the test itself deletes neither cell.
  auto* first = new CTestLayoutCell(1, 1);
  auto* second = new CTestLayoutCell(1, 1);
  group.AddCell(first, Layout::CLayoutOptions(), 1);
  group.AddCell(second, Layout::CLayoutOptions(), 1);
  Layout::CTableLayoutCell table(0, 0, 0, 0, 0, 0);
  Layout::ITableLayoutRow* row1 = table.AddRow({});
  Layout::ITableLayoutRow* row2 = table.AddRow({});
  CWidgetParent window;
  CLightParent host;
  GUI::OpenGL::C3DCompositeObject scene;

  CHandlerState state;
  state.container = &group;
  // Neither this cell nor row1 is the last one added, so the checks after SetState show that the
  // position was really moved back.
  state.containerCell = first;
  state.table = &table;
  state.tableRow = row1;
  state.nativeParent = &window;
  state.lightHost = &host;
  state.previousSibling = {&window, nullptr};
  state.parent3D = &scene;
  state.font.SetHeight(17);
  state.textColor = Core::CRGBColor(1, 2, 3);
  state.lightMode = false;
  rig.handler.SetState(state);

  // Installing puts the insertion points back.
  EXPECT_EQ(group.GetCurrentCell(), first);
  EXPECT_EQ(table.GetCurrentRow(), row1);
  EXPECT_EQ(rig.handler.GetPreviousSibling(), state.previousSibling);
  EXPECT_FALSE(rig.handler.IsLightMode());

  // Taking reads them live, with the live previous sibling.
  group.SetCurrentCell(second);
  // Cell and row are moved on the layouts themselves, without telling the handler, so GetState
  // must ask the layouts to get them right.
  table.SetCurrentRow(row2);
  // Pushing and popping a pair is what makes it the previous sibling; the parent itself returns to
  // the saved one.
  rig.handler.PushWidgetParent(nullptr, &host);
  rig.handler.PopWidgetParent();
  const CHandlerState taken = rig.handler.GetState();
  EXPECT_EQ(taken.containerCell, second);
  EXPECT_EQ(taken.tableRow, row2);
  EXPECT_EQ(taken.previousSibling, CSkinUIElementsHandler::CWidgetPair(nullptr, &host));
  EXPECT_EQ(taken.container, &group);
  EXPECT_EQ(taken.table, &table);
  EXPECT_EQ(taken.nativeParent, &window);
  EXPECT_EQ(taken.lightHost, &host);
  EXPECT_EQ(taken.parent3D, &scene);
  EXPECT_EQ(taken.font.GetHeight(), 17);
  EXPECT_EQ(taken.textColor, Core::CRGBColor(1, 2, 3));
  EXPECT_FALSE(taken.lightMode);

  // Null positions are the fronts.
  state.containerCell = nullptr;
  // Null is a position of its own, in front of the first cell or row, and not a request to leave
  // the current one.
  state.tableRow = nullptr;
  rig.handler.SetState(state);
  EXPECT_EQ(group.GetCurrentCell(), nullptr);
  EXPECT_EQ(table.GetCurrentRow(), nullptr);

  // With an empty stack, popping the parent gives the saved sibling back.
  rig.handler.PopWidgetParent();
  EXPECT_EQ(rig.handler.GetPreviousSibling(), state.previousSibling);
}

TEST(CSkinUIElementsHandlerTest, TheCurrentStateIsTakenFromTheLiveStacks)
{
  CHandlerRig rig;
  Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, 0);
  Layout::CTableLayoutCell table(0, 0, 0, 0, 0, 0);
  auto* cell = new CTestLayoutCell(1, 1);
  table.AddRow({});
  // Added last, this row is the table's current one, and the cell put in next is its current cell.
  // The state taken below must find both through the table.
  Layout::ITableLayoutRow* row = table.AddRow({});
  table.AddCell(cell, Layout::CLayoutOptions(), 1);
  CWidgetParent widget;
  CLightParent host;
  GUI::OpenGL::C3DCompositeObject scene;
  CHandlerState saved;
  saved.container = &root;
  saved.lightMode = false;
  rig.handler.SetState(saved);

  Containers::CNamedAttributes style;
  style.SetValue("font_size", "21");
  style.SetValue("text_color", "#00ff00");
  // The style is given as attributes, the way an element's open handler receives them. Each push
  // goes to its own stack, so they need not be popped in exactly the reverse order.
  rig.handler.PushTextStyle(style);
  rig.handler.PushContainer(&table);
  rig.handler.PushTable(&table);
  rig.handler.PushWidgetParent(&widget, &host);
  rig.handler.Push3DParent(&scene);

  const CHandlerState current = rig.handler.GetCurrentState();
  EXPECT_EQ(current.container, &table);
  // The cell is the table's because the table is the topmost container, not the root of the saved
  // state.
  EXPECT_EQ(current.containerCell, cell);
  EXPECT_EQ(current.table, &table);
  EXPECT_EQ(current.tableRow, row);
  EXPECT_EQ(current.nativeParent, &widget);
  EXPECT_EQ(current.lightHost, &host);
  EXPECT_EQ(current.parent3D, &scene);
  EXPECT_EQ(current.font.GetHeight(), 21);
  EXPECT_EQ(current.textColor, Core::CRGBColor(0, 255, 0));
  EXPECT_FALSE(current.lightMode);

  // An item that inherits it starts where its parent stands.
  CHandlerRig item;
  // The other handler's stacks are empty, so what was on top of the first one's stacks becomes the
  // base it falls back to.
  item.handler.SetState(current);
  EXPECT_EQ(item.handler.GetCurrentContainer(), &table);
  EXPECT_EQ(item.handler.GetCurrentFont().GetHeight(), 21);

  rig.handler.Pop3DParent();
  // Takes off style, container and table in one call, which is why the font below is the saved one
  // again.
  rig.handler.CloseTable();
  rig.handler.PopWidgetParent();
  const CHandlerState after = rig.handler.GetCurrentState();
  EXPECT_EQ(after.container, &root);
  EXPECT_EQ(after.table, nullptr);
  EXPECT_EQ(after.nativeParent, nullptr);
  // The pair popped last is remembered whole, native widget and light host, for whatever opens
  // next.
  EXPECT_EQ(after.previousSibling, CSkinUIElementsHandler::CWidgetPair(&widget, &host));
  EXPECT_TRUE(after.font.Equals(saved.font));
}

TEST(CSkinUIElementsHandlerTest, OpeningsGoToTheCurrentParentAfterThePreviousSiblingInQueueOrder)
{
  CHandlerRig rig;
  CJournal journal;
  CWidgetParent window;
  CLightParent host;
  // Each writes into the journal where it was opened, so the test reads parents, siblings and
  // order from one list of strings.
  CCreatableWidget orphan(journal, "orphan"), a(journal, "a"), b(journal, "b"), c(journal, "c"), d(journal, "d");
  CRecordingChild orphanTip(journal, "orphanTip"), tip(journal, "tip"), lightTip(journal, "lightTip");
  CSkinUIElementsHandler& handler = rig.handler;

  // No parent at all: nothing is queued.
  handler.QueueWidgetOpen(orphan);
  handler.QueueWindowOpen(orphanTip);

  handler.PushWidgetParent(&window, nullptr);
  handler.QueueWidgetOpen(a);
  handler.PushWidgetParent(&a, nullptr);  // a's content
  handler.PopWidgetParent();              // a closes: it is b's previous sibling
  // Would open above a, but RemoveOpen takes it from the queue again, so the journal must not
  // mention it.
  handler.QueueWidgetOpen(b);
  // A light host wins over a native parent; the sibling's native widget still counts.
  handler.PushWidgetParent(nullptr, &host);
  // Pushing a parent leaves the previous sibling alone: it is still a. Hence two entries for c, "c
  // in light" and "c above a".
  handler.QueueWidgetOpen(c);
  // Opened as a window, it gets a parent but no place above a sibling, so it has one entry.
  handler.QueueWindowOpen(lightTip);
  handler.PopWidgetParent();  // a light widget closed in between: no native sibling
  // The pair popped just before has no native widget, so d opens in the window without being
  // placed above anything.
  handler.QueueWidgetOpen(d);
  handler.QueueWindowOpen(tip);
  handler.RemoveOpen(&b);

  // Another receiver takes what is queued meanwhile; null is the handler again.
  CSkinWidgetOpenList other;
  handler.SetWidgetOpenList(&other);
  // A parent is current now, so the orphan is really queued, but in the other list. BuildWidgets
  // runs the handler's own queue, and the journal stays without it.
  handler.QueueWidgetOpen(orphan);
  handler.SetWidgetOpenList(nullptr);
  EXPECT_FALSE(other.IsEmpty());

  EXPECT_TRUE(handler.BuildWidgets());
  // Parents and siblings are those of the time of queueing; by now the stack has moved on, and c
  // still opens in the light host.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"a in widget", "c in light", "c above a", "lightTip in light",
                                                     "d in widget", "tip in widget"}));
  EXPECT_EQ(Messages(rig.log).back(), "I: Building widgets...");
  journal.calls.clear();
  // Running the queue also empties it: a second call succeeds and opens nothing.
  EXPECT_TRUE(handler.BuildWidgets());
  EXPECT_TRUE(journal.calls.empty());
}

TEST(CSkinUIElementsHandlerTest, ResetDeletesTheQueuedOpeningsUnrunAndEmptiesTheStacks)
{
  // Declared outside the block because the last command is deleted with the handler and still
  // writes here.
  CJournal journal;
  CRecordingChild a(journal, "a");
  CWidgetParent window;
  {
    CHandlerRig rig;
    Containers::CNamedAttributes style;
    style.SetValue("font_size", "30");
    // The queue owns the command from here on, and the test does not delete it. The journal entry
    // "delete open a" is the sign that it did not run first.
    rig.handler.QueueOpen(&a, new CRecordingCommand(journal, "open a"));
    rig.handler.PushTextStyle(style);
    rig.handler.PushWidgetParent(&window, nullptr);
    rig.handler.Reset();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"delete open a"}));
    ExpectNothingPushed(rig.handler);
    // Queued after Reset, which shows that the handler can still be used, and left there for the
    // handler's end to delete.
    rig.handler.QueueOpen(&a, new CRecordingCommand(journal, "late"));
  }
  // The handler's end deletes what is still queued.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"delete open a", "delete late"}));
}

TEST(CSkinUIElementsHandlerTest, AFailedBindingStillOpensEveryWidgetAndTheRootLayoutFollowsTheFlag)
{
  for (const bool open : {true, false})
  {
    SCOPED_TRACE(open);
    // The knob outlives the skin, whose disconnection puts it back on the
    // model's stand-in.
    struct CKnob : Core::TIConnect<IParamObject>
    {
      void Connect(IParamObject&) override { ++connections; }
      int connections = 0;
    } knob;
    CHandlerRig rig;
    CJournal journal;
    CWidgetParent window;
    CCreatableWidget first(journal, "first"), second(journal, "second");
    Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, 0);
    // Switched off beforehand, so that the last check can tell a layout that was switched on from
    // one left as it was.
    root.EnableLayout(false);
    CHandlerState state;
    state.container = &root;
    state.nativeParent = &window;
    rig.handler.SetState(state);
    rig.handler.SetOpenWidgetsFlag(open);

    Containers::CNamedAttributes attributes;
    attributes.SetValue("param_id", "missing");
    rig.handler.QueueWidgetOpen(first);
    // Stands between the two widgets on purpose: the failure is reported through BuildWidgets, yet
    // the widget queued after it must open too.
    rig.handler.ConnectParam(knob, attributes, nullptr);
    rig.handler.QueueWidgetOpen(second);

    EXPECT_FALSE(rig.handler.BuildWidgets());

    EXPECT_EQ(journal.calls, (std::vector<std::string>{"first in widget", "second in widget"}));
    // The missing id does not connect the knob to anything. Its single connection comes from
    // DisconnectAll.
    EXPECT_EQ(knob.connections, 0);
    rig.skin.DisconnectAll();
    EXPECT_EQ(knob.connections, 1);
    const std::vector<std::string> messages = Messages(rig.log);
    const auto error = std::find(messages.begin(), messages.end(),
                                 "E: missing: Unknown identifier (object does not exist).");
    const auto building = std::find(messages.begin(), messages.end(), "I: Building widgets...");
    EXPECT_NE(error, messages.end());
    // The binding is resolved before the widgets are built, so its error comes first in the log.
    // The check after it is needed as well, since any found error would also come before the end
    // of the list.
    EXPECT_LT(error, building);
    EXPECT_NE(building, messages.end());
    EXPECT_EQ(root.IsLayoutEnabled(), open);
  }
}

TEST(CSkinUIElementsHandlerTest, AnItemsModelTakesItsParentsRefreshPriorityAndLooksIdentifiersUpThere)
{
  struct CKnob : Core::TIConnect<IParamObject>
  {
    void Connect(IParamObject& object) override { connected = &object; }
    IParamObject* connected = nullptr;
  } knob;
  // Declared before both rigs, like the knob, and so destroyed after the skins that refer to them.
  DataModel::Objects::CCaptureParam gain;
  CHandlerRig parent;
  parent.skin.SetRefreshPriority(2);
  ASSERT_TRUE(parent.skin.GetModel().AddCaptureParam("gain", &gain, 1, 0));
  // Given the parent's skin, the item has a model of its own that can still find what the parent's
  // holds: "gain" is added to the parent's model alone.
  CHandlerRig item(&parent.skin);

  Containers::CNamedAttributes attributes;
  attributes.SetValue("param_id", "gain");
  // No attribute sets a priority, so the 2 expected below can come only from the parent.
  EXPECT_TRUE(item.handler.OpenModel(Containers::CNamedAttributes()));
  item.handler.ConnectParam(knob, attributes, nullptr);
  EXPECT_TRUE(item.handler.BuildWidgets());
  EXPECT_EQ(item.skin.GetRefreshPriority(), 2);
  // The cast gives the interface's address inside the parameter, which is what Connect received.
  EXPECT_EQ(knob.connected, static_cast<IParamObject*>(&gain));

  // Without a parent the priority stays.
  CHandlerRig alone;
  EXPECT_TRUE(alone.handler.OpenModel(Containers::CNamedAttributes()));
  EXPECT_EQ(alone.skin.GetRefreshPriority(), 0);
}

} // namespace
} // namespace Tessel::SkinEngine
