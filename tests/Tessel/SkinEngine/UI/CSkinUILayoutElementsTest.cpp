/*
 * Drives the skin's element handler mostly by direct calls, as a parse would make them, and checks
 * the layout cells, options, model parameters and log messages that result. Groups, tables and
 * widgets are opened under a shared root cell and closed again, so the handler's current container
 * tells where the next element goes. Names declared as referenced are published as parameters, and
 * names taken beforehand provoke refusals. A refused element is still opened, so the tests close
 * it like an accepted one. Sizes are read only after the layout has been enabled on the outermost
 * cell or table.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "tests/Tessel/SkinEngine/UI/CHostedHandlerRig.h"
#include "tests/binding/GUI/COpenJournal.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/Layout/CTestLayoutCell.h"

namespace Tessel::SkinEngine {
namespace {

using Containers::CNamedAttributes;
using Layout::CGroupLayoutCell;
using Testing::CHandlerRig;
using Tessel::Testing::CTestLayoutCell;
using Tessel::Testing::CTestLightWidget;
using CHandlerState = CSkinUIElementsHandler::CHandlerState;

using AttributeList = std::vector<std::pair<const char*, const char*>>;

// Values go in exactly as written, malformed ones too, and an attribute missing from the list
// stays absent instead of being set to an empty text.
CNamedAttributes MakeLayout(const AttributeList& values)
{
  CNamedAttributes attributes;
  for (const auto& [name, value] : values)
    attributes.SetValue(name, value);
  return attributes;
}

// The rig is a base class and the parameter below a member, so the parameter is destroyed first.
// That is why the destructor has to clear the skin while both still exist.
class CSkinUILayoutElementsTest : public ::testing::Test, protected Testing::CHostedHandlerRig
{
protected:
  // The skin lets go of the taken name's parameter before it goes.
  ~CSkinUILayoutElementsTest() override { rig.skin.Clear(); }

  // Call this before opening the element whose properties are looked up. A name can be a single
  // property such as "k.display", or a pattern such as "k.*" or "*".
  void Refer(const char* name) { rig.handler.GetModelFactory().GetExposure().DeclareReference(name); }
  // Occupies a name so that publishing a property under it is refused later. The one parameter may
  // stand under several names in a test. A failed assertion here leaves this helper but not the
  // test that called it.
  void Take(const char* name) { ASSERT_TRUE(rig.skin.GetModel().AddCaptureParam(name, &taken, 1, 0)); }
  // Null when the current container is not a group cell, so callers check before using it. Once a
  // group is closed this gives its parent, so a test that needs the cell later keeps the pointer
  // from before the close.
  CGroupLayoutCell* Current() { return dynamic_cast<CGroupLayoutCell*>(rig.handler.GetCurrentContainer()); }

  DataModel::Objects::CCaptureParam taken;
};

// Specific attributes win over general ones: with margin 4 and v_margin 0 the column has a
// horizontal margin of 4 and a vertical one of 0. CELL takes its type from layout_type, while the
// other elements imply theirs.
TEST_F(CSkinUILayoutElementsTest, GroupElementsReadTheirCellFromTheAttributes)
{
  struct SCase
  {
    const char* element;
    AttributeList attributes;
    // The layout type is 0 for a row, 1 for a column and 2 for a layer stack.
    int layoutType, hMargin, vMargin, spacing;
    // Only the word "false" hides the cell in these cases; "no" leaves it shown.
    bool shown;
    // Alignments count from 0 at the left or top, through 1 in the middle, to 2 at the right or
    // bottom. Without an attribute both are 1.
    int internalH, internalV;
  };
  const std::vector<SCase> cases = {
    {"ROW", {}, 0, 0, 0, 0, true, 1, 1},
    {"ROW", {{"width", "200"}}, 0, 0, 0, 0, true, 1, 1},
    {"COLUMN", {{"margin", "4"}, {"v_margin", "0"}, {"spacing", "3"}}, 1, 4, 0, 3, true, 1, 1},
    {"CELL", {{"layout_type", "column"}}, 1, 0, 0, 0, true, 1, 1},
    {"CELL", {{"layout_type", "row"}, {"height", "50%"}}, 0, 0, 0, 0, true, 1, 1},
    {"LAYER_STACK", {{"display", "no"}, {"internal_h_align", "right"}, {"internal_v_align", "top"}},
     2, 0, 0, 0, true, 2, 0},
    {"CELL", {{"layout_type", "layer_stack"}, {"display", "false"}, {"internal_h_align", "middle"}},
     2, 0, 0, 0, false, 1, 1},
  };
  for (const SCase& c : cases)
  {
    // The index comes from the address of the case, which works because the loop takes the cases
    // by reference.
    SCOPED_TRACE(std::string(c.element) + " case " + std::to_string(&c - cases.data()));
    const CNamedAttributes attributes = MakeLayout(c.attributes);
    const std::string element = c.element;
    const bool result = element == "ROW"      ? rig.handler.OpenRow(attributes)
                        : element == "COLUMN" ? rig.handler.OpenColumn(attributes)
                        : element == "CELL"   ? rig.handler.OpenCell(attributes)
                                              : rig.handler.OpenLayerStack(attributes);
    EXPECT_TRUE(result);
    CGroupLayoutCell* cell = Current();
    ASSERT_NE(cell, nullptr);
    // Had no group been opened, the root itself would be current and its values would be compared
    // instead.
    ASSERT_NE(cell, &root);
    EXPECT_EQ(cell->GetLayoutType(), c.layoutType);
    EXPECT_EQ(cell->GetHMargin(), c.hMargin);
    EXPECT_EQ(cell->GetVMargin(), c.vMargin);
    EXPECT_EQ(cell->GetSpacing(), c.spacing);
    EXPECT_EQ(cell->IsVisible(), c.shown);
    EXPECT_EQ(cell->GetInternalHAlign(), c.internalH);
    EXPECT_EQ(cell->GetInternalVAlign(), c.internalV);
    EXPECT_TRUE(rig.handler.CloseGroup());
    // Back at the root, the next case opens its group from the same starting point.
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
}

// Percentages refer to the enclosing group: half of the row's 200 is 100, where half of the 400
// given to the root would be 200.
TEST_F(CSkinUILayoutElementsTest, NestedGroupsPlaceTheirCellsInsideEachOther)
{
  ASSERT_TRUE(rig.handler.OpenRow(MakeLayout({{"width", "200"}, {"height", "100"}})));
  CGroupLayoutCell* row = Current();
  ASSERT_TRUE(rig.handler.OpenColumn(MakeLayout({{"width", "50%"}})));
  CGroupLayoutCell* column = Current();
  EXPECT_NE(column, row);
  EXPECT_TRUE(column->HasParent());
  // Each close goes up one level, first from the column to the row, then from the row to the root.
  rig.handler.CloseGroup();
  EXPECT_EQ(Current(), row);
  rig.handler.CloseGroup();

  root.EnableLayout(true);
  root.Layout(Core::C2DRectangle(0, 0, 400, 300));
  EXPECT_EQ(row->GetSize().width, 200);
  EXPECT_EQ(row->GetSize().height, 100);
  // The column takes half of the row, whatever its own fixed reading says.
  EXPECT_EQ(column->GetSize().width, 100);
}

// Unusable values fall back quietly. "right" is no vertical alignment and leaves 1, and a ratio
// needs a number followed by a final percent sign, so "50", "5%0", "%" and "x%" all leave -1.
TEST_F(CSkinUILayoutElementsTest, OptionsFollowTheirAttributes)
{
  struct SCase
  {
    AttributeList attributes;
    int hAlign, vAlign;
    // The presence of h_position counts, not its content: "abc" marks the position as set and
    // reads as 0.
    bool hSet;
    int hPosition;
    // A ratio of -1 means that none was given; "50%" is stored as 0.5.
    float widthRatio, heightRatio, flex;
  };
  const std::vector<SCase> cases = {
    {{}, 1, 1, false, 0, -1.0f, -1.0f, 0.0f},
    {{{"h_align", "left"}, {"v_align", "bottom"}, {"flex", "2.5"}}, 0, 2, false, 0, -1.0f, -1.0f, 2.5f},
    {{{"h_align", "middle"}, {"v_align", "right"}}, 1, 1, false, 0, -1.0f, -1.0f, 0.0f},
    {{{"h_position", "12"}, {"width", "50%"}, {"height", "25%"}}, 1, 1, true, 12, 0.5f, 0.25f, 0.0f},
    {{{"h_position", "abc"}, {"width", "50"}, {"height", "5%0"}}, 1, 1, true, 0, -1.0f, -1.0f, 0.0f},
    {{{"width", "%"}, {"height", "x%"}}, 1, 1, false, 0, -1.0f, -1.0f, 0.0f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(&c - cases.data());
    Layout::CLayoutOptions options;
    EXPECT_TRUE(rig.handler.ApplyLayoutOptions(&options, MakeLayout(c.attributes)));
    EXPECT_EQ(options.GetHAlign(), c.hAlign);
    EXPECT_EQ(options.GetVAlign(), c.vAlign);
    EXPECT_EQ(options.IsHPositionSet(), c.hSet);
    EXPECT_EQ(options.GetHPosition(), c.hPosition);
    EXPECT_FLOAT_EQ(options.GetWidthRatio(), c.widthRatio);
    EXPECT_FLOAT_EQ(options.GetHeightRatio(), c.heightRatio);
    EXPECT_FLOAT_EQ(options.GetFlex(), c.flex);
  }
  // Having no options to fill is not an error, even when the attributes carry an id.
  EXPECT_TRUE(rig.handler.ApplyLayoutOptions(nullptr, MakeLayout({{"id", "k"}})));
}

// Covers numbers beyond the range of int, percentages too large for a float, and values that are
// infinite or not a number. Opening has to succeed for each of them.
TEST_F(CSkinUILayoutElementsTest, HostileSizesAndRatiosReachTheCellsWithoutHarm)
{
  const std::vector<AttributeList> cases = {
    {{"width", "99999999999999"}, {"height", "-99999999999999"}, {"margin", "-2147483648"}, {"spacing", "2147483647"}},
    {{"width", "1e40%"}, {"height", "-1e40%"}, {"flex", "nan"}},
    {{"width", "nan%"}, {"height", "inf%"}, {"flex", "1e40"}, {"h_position", "-99999999999999"}},
  };
  for (const AttributeList& values : cases)
  {
    SCOPED_TRACE(values.front().second);
    EXPECT_TRUE(rig.handler.OpenCell(MakeLayout(values)));
    // The closed cells stay under the root, so the single layout below has to cope with all three
    // sets of values together.
    rig.handler.CloseGroup();
  }
  // The root follows its content, whose width saturates instead of wrapping.
  root.EnableLayout(true);
  root.Layout(Core::C2DRectangle(0, 0, 400, 300));
  EXPECT_EQ(root.GetSize().width, std::numeric_limits<int>::max());
}

TEST_F(CSkinUILayoutElementsTest, TablesTakeTheirSpacingsAndRefuseCellsBeforeTheirFirstRow)
{
  ASSERT_TRUE(rig.handler.OpenTable(MakeLayout({{"spacing", "6"}, {"h_spacing", "-1"}, {"v_spacing", "2"}})));
  Layout::CTableLayoutCell* table = rig.handler.GetCurrentTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rig.handler.GetCurrentContainer(), table);

  // Placed before any row: refused with an error, kept by the skin UI.
  rig.log.Clear();
  EXPECT_FALSE(rig.handler.OpenRow(MakeLayout({})));
  const std::vector<std::string> messages = Testing::Messages(rig.log);
  // Taking the last message of an empty list would be undefined, so this has to stop the test.
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("TABLE_ROW"), std::string::npos) << messages.back();
  // The refused row became the current container all the same; without this close the table row
  // would be opened inside it and not in the table.
  rig.handler.CloseGroup();

  EXPECT_TRUE(rig.handler.OpenTableRow(MakeLayout({{"height", "50%"}})));
  rig.handler.CloseTableRow();
  // The table row is already closed, yet the column is accepted: what counts is that the table has
  // a row, not that a row element is still open.
  EXPECT_TRUE(rig.handler.OpenColumn(MakeLayout({})));
  EXPECT_TRUE(Current()->HasParent());
  rig.handler.CloseGroup();
  rig.handler.CloseTable();
  EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
}

// The refusal makes the whole parse return false, but the elements are still closed in turn and
// the root is current again at the end.
TEST_F(CSkinUILayoutElementsTest, AParsedTableNamesTheElementPlacedBeforeItsFirstRow)
{
  EXPECT_FALSE(rig.Parse(R"(<TABLE><COLUMN/><TABLE_ROW height="50%"><ROW/></TABLE_ROW></TABLE>)"));
  const std::vector<std::string> messages = Testing::Messages(rig.log);
  // The whole list is searched because the error need not be the last message of the parse.
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "E: Cannot place COLUMN element in a TABLE before its first TABLE_ROW."),
            messages.end());
  EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
}

// The min_ and max_ attributes each move one bound: min_h_margin gives -5 to 100 and max_spacing
// gives -100 to 40, while v_margin keeps -100 to 100.
TEST_F(CSkinUILayoutElementsTest, PublishedPropertiesCarryTheirInfos)
{
  Refer("k.*");
  ASSERT_TRUE(rig.handler.OpenRow(MakeLayout({{"id", "k"}, {"min_h_margin", "-5"}, {"max_spacing", "40"}})));
  rig.handler.CloseGroup();
  struct SCase
  {
    const char* name;
    const char* infoName;
    float min, max;
  };
  for (const SCase& c : {SCase{"k.h_align", "H Align", 0, 2}, SCase{"k.v_align", "V Align", 0, 2},
                         SCase{"k.flex", "Flex", 0, 100}, SCase{"k.h_margin", "H Margin", -5, 100},
                         SCase{"k.v_margin", "V Margin", -100, 100}, SCase{"k.internal_h_align", "Internal H-Align", 0, 2},
                         SCase{"k.internal_v_align", "Internal V-Align", 0, 2}, SCase{"k.display", "Display", 0, 1},
                         SCase{"k.layout_type", "Layout", 0, 2}, SCase{"k.spacing", "Spacing", -100, 40}})
  {
    SCOPED_TRACE(c.name);
    IParamObject* param = Param(c.name);
    ASSERT_NE(param, nullptr);
    EXPECT_STREQ(param->GetInfo().GetName(), c.infoName);
    EXPECT_EQ(param->GetInfo().GetMin(), c.min);
    EXPECT_EQ(param->GetInfo().GetMax(), c.max);
  }
}

// Properties are published in two independent runs: h_align, v_align, flex, and h_margin,
// v_margin, display, layout_type, spacing. A refused name ends the rest of its own run. With
// "a.h_align" taken, v_align and flex are missing, but the whole second run is there.
TEST_F(CSkinUILayoutElementsTest, ARefusalEndsOnlyItsOwnStep)
{
  Refer("*");
  struct SCase
  {
    const char* taken;
    std::vector<const char*> published;
    std::vector<const char*> missing;
  };
  const std::vector<SCase> cases = {
    {"a.h_align", {"a.h_margin", "a.display", "a.layout_type", "a.spacing"}, {"a.v_align", "a.flex"}},
    {"b.h_margin", {"b.h_align", "b.flex"}, {"b.v_margin", "b.display", "b.layout_type", "b.spacing"}},
    {"c.layout_type", {"c.flex", "c.display"}, {"c.spacing"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.taken);
    Take(c.taken);
    // The id is the first character of the taken name, "a" for "a.h_align", so each case has an
    // element of its own and the names do not collide.
    const std::string id(c.taken, 1);
    EXPECT_FALSE(rig.handler.OpenRow(MakeLayout({{"id", id.c_str()}})));
    rig.handler.CloseGroup();
    for (const char* name : c.published)
      EXPECT_NE(Param(name), nullptr) << name;
    for (const char* name : c.missing)
      EXPECT_EQ(rig.skin.GetModel().GetObjects().FindObject(name), nullptr) << name;
  }
  // A table's own refusal leaves its element successful.
  Take("t.h_margin");
  EXPECT_TRUE(rig.handler.OpenTable(MakeLayout({{"id", "t"}})));
  rig.handler.CloseTable();
}

// The parameter stays tied to the cell after its element has been closed, so the model can still
// change the cell's visibility.
TEST_F(CSkinUILayoutElementsTest, TheModelHidesAndShowsACell)
{
  Refer("k.display");
  ASSERT_TRUE(rig.handler.OpenColumn(MakeLayout({{"id", "k"}})));
  CGroupLayoutCell* cell = Current();
  rig.handler.CloseGroup();
  IParamObject* display = Param("k.display");
  ASSERT_NE(display, nullptr);
  display->SetValue(0.0f);
  EXPECT_FALSE(cell->IsVisible());
  display->SetValue(1.0f);
  EXPECT_TRUE(cell->IsVisible());
}

// A light widget joins the light host directly unless light mode is off or system_widget asks for
// a native one; then an adapter carries it as its root widget.
TEST_F(CSkinUILayoutElementsTest, LightWidgetsGoInTheHostOrInAnAdapterOfTheirOwn)
{
  struct SCase
  {
    const char* name;
    AttributeList attributes;
    bool lightMode;
    bool adapter;
  };
  const std::vector<SCase> cases = {
    {"in the host", {}, true, false},
    {"system widget", {{"system_widget", "true"}}, true, true},
    {"light mode off", {}, false, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The state is read, changed and set again so that only the light mode differs. Each case sets
    // it, since it would otherwise carry over from the case before.
    CSkinUIElementsHandler::CHandlerState state = rig.handler.GetState();
    state.lightMode = c.lightMode;
    rig.handler.SetState(state);
    auto* widget = new CTestLightWidget(Core::C2DRectangle(0, 0, 30, 20));
    EXPECT_TRUE(rig.handler.AddWidget(widget, MakeLayout(c.attributes), true, Core::C2DSize(30, 20), false, false, true));
    // The first of the pair is the native parent, the second the light one. In the host the first
    // is null and the widget itself is the light parent.
    const CSkinUIElementsHandler::CWidgetPair parent = rig.handler.GetCurrentParent();
    if (c.adapter)
    {
      auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(parent.first);
      ASSERT_NE(adapter, nullptr);
      EXPECT_EQ(adapter->GetRootWidget(), widget);
      EXPECT_NE(dynamic_cast<GUI::CWidgetLayoutCell*>(rig.handler.GetCurrentContainer()), nullptr);
    }
    else
    {
      EXPECT_EQ(parent.first, nullptr);
      EXPECT_EQ(parent.second, widget);
      EXPECT_EQ(widget->GetParent(), &host);
      EXPECT_NE(dynamic_cast<GUI::CLightWidgetLayoutCell*>(rig.handler.GetCurrentContainer()), nullptr);
    }
    rig.handler.CloseWidget();
    EXPECT_EQ(rig.handler.GetCurrentContainer(), &root);
  }
}

// Only "true" and "false" override the default here; "yes" and "no" leave it as it was.
TEST_F(CSkinUILayoutElementsTest, MouseSensitivityFollowsTheDefaultAndTheAttribute)
{
  struct SCase
  {
    bool byDefault;
    const char* attribute;
    bool sensitive;
  };
  for (const SCase& c : {SCase{true, nullptr, true}, SCase{true, "false", false}, SCase{true, "no", true},
                         SCase{false, nullptr, false}, SCase{false, "true", true}, SCase{false, "yes", false}})
  {
    SCOPED_TRACE(std::string(c.byDefault ? "sensitive" : "insensitive") + " " + (c.attribute ? c.attribute : "-"));
    auto* widget = new CTestLightWidget(Core::C2DRectangle(0, 0, 10, 10));
    AttributeList values;
    // A null leaves the attribute out altogether, which is how the default alone is tested.
    if (c.attribute != nullptr)
      values.emplace_back("mouse_sensitive", c.attribute);
    rig.handler.AddWidget(widget, MakeLayout(values), c.byDefault, Core::C2DSize(10, 10), false, false, true);
    EXPECT_EQ(widget->IsHitTestEnabled(), c.sensitive);
    rig.handler.CloseWidget();
  }
}

// With "r.visible" taken the call returns false, yet the widget is the current parent and its cell
// has a place in the layout, just as for the accepted one.
TEST_F(CSkinUILayoutElementsTest, NativeWidgetsAreInsertedEvenWhenTheirCellIsRefused)
{
  Refer("*");
  Take("r.visible");
  Tessel::Testing::CJournal journal;
  for (const char* id : {"n", "r"})
  {
    SCOPED_TRACE(id);
    auto* widget = new Tessel::Testing::CCreatableWidget(journal, id);
    const bool refused = std::string(id) == "r";
    EXPECT_EQ(rig.handler.AddNativeWidget(widget, MakeLayout({{"id", id}}), Core::C2DSize(40, 20), false,
                                          false, true),
              !refused);
    EXPECT_EQ(rig.handler.GetCurrentParent().first, widget);
    auto* cell = dynamic_cast<GUI::CWidgetLayoutCell*>(rig.handler.GetCurrentContainer());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->HasParent());
    if (!refused)
    {
      IParamObject* visible = Param("n.visible");
      ASSERT_NE(visible, nullptr);
      // Unlike the group properties, which have readable titles, this one carries its full
      // parameter name in its info.
      EXPECT_STREQ(visible->GetInfo().GetName(), "n.visible");
      visible->SetValue(0.0f);
      EXPECT_FALSE(cell->IsWidgetVisible());
    }
    rig.handler.CloseWidget();
  }
  // Both were queued in the light host, the second above the first.
  EXPECT_TRUE(rig.handler.BuildWidgets());
  // The list is compared whole, so it also shows that hiding the first widget before the build
  // left no entry.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"n in light", "r in light", "r above n"}));
}

// Each row's text follows a skin whose root state holds a table without
// margins; the row then gets a 10-high cell, and a second row shows the
// first row's height.
TEST_F(CSkinUILayoutElementsTest, TableRowsTakeTheirHeightInPixelsOrPercentAndBelongToTheSkin)
{
  struct SCase
  {
    // A percentage is taken of the table's height of 100 and a plain number is in pixels, with
    // "12.9" cut to 12. Anything unusable leaves the row at the height of its 10-high cell.
    const char* height;  // null: absent
    int rowHeight;
  };
  const SCase cases[] = {
    {"25%", 25}, {"40", 40}, {"", 10}, {nullptr, 10}, {"abc", 10}, {"x%", 10}, {"1e40%", 10}, {"12.9", 12},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.height != nullptr ? c.height : "absent");
    // The test owns the table and declares it outside the inner block, because the handler gets a
    // bare pointer and the table has to outlive the skin.
    auto table = std::make_unique<Layout::CTableLayoutCell>(0, 100, 0, 0, 0, 0);
    table->SetAutoHeight(false);
    bool rowCellGone = false;
    {
      CHandlerRig inherited;
      CHandlerState state;
      // With a table in its state the handler accepts a TABLE_ROW that has no TABLE around it.
      state.table = table.get();
      inherited.handler.SetState(state);
      const std::string attribute = c.height != nullptr ? std::string(" height=\"") + c.height + "\"" : "";
      EXPECT_TRUE(inherited.Parse("<SKIN><TABLE_ROW" + attribute + "/></SKIN>"));

      Layout::CLayoutOptions top;
      top.SetVAlign(0);
      // This cell lands in the row that the skin has just added. It sets the flag when it is
      // destroyed, which shows when the row goes.
      table->AddCell(new CTestLayoutCell(10, 10, &rowCellGone), top, 1);
      table->AddRow({});
      auto* probe = new CTestLayoutCell(10, 10);
      table->AddCell(probe, top, 1);
      // Enabled last, when both rows have their cells; this places them without a separate layout
      // call. The probe sits at the top of the second row, so its y equals the first row's height.
      table->EnableLayout(true);
      EXPECT_EQ(probe->Origin().y, c.rowHeight);
      EXPECT_FALSE(rowCellGone);
      // The skin's row leaves the inherited table with the skin.
      inherited.skin.Clear();
      EXPECT_TRUE(rowCellGone);
    }
  }
}

} // namespace
} // namespace Tessel::SkinEngine
