#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/CSkinCollectionBase.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionItemFactory.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "datamodel/ICollection.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "gui/GUI/Alerts.h"
#include "gui/LightWidgets/CBitmapLightWidget.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "tests/Tessel/SkinEngine/UI/CHostedHandlerRig.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/Layout/CTestLayoutCell.h"

namespace Tessel::SkinEngine {
namespace {

using Strings = std::vector<std::string>;
using Testing::Messages;

std::vector<std::string> g_alerts;

void RecordAlert(GUI::NativeViewHandle, const char* text, const char*, int)
{
  g_alerts.emplace_back(text);
}

// An open list that names what is queued and withdrawn, and runs nothing.
class CRecordingOpenList : public virtual ISkinWidgetOpenList
{
public:
  void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) override
  {
    queued.push_back(object);
    m_list.QueueOpen(object, command);
  }
  void RemoveOpen(GUI::IChildCreate* object) override
  {
    withdrawn.push_back(object);
    m_list.RemoveOpen(object);
  }

  std::vector<GUI::IChildCreate*> queued;
  std::vector<GUI::IChildCreate*> withdrawn;

private:
  CSkinWidgetOpenList m_list;
};

// Skin text parsed into a light host whose root container lays it out, as
// a skin window gives it; the alerts of the items' reports are recorded.
class CSkinUICollectionItemFactoryTest : public ::testing::Test, protected Testing::CHostedHandlerRig
{
protected:
  CSkinUICollectionItemFactoryTest()
  {
    g_alerts.clear();
    m_previousPresenter = GUI::SetAlertPresenter(&RecordAlert);
  }
  ~CSkinUICollectionItemFactoryTest() override { GUI::SetAlertPresenter(m_previousPresenter); }

  // The helpers work on this rig (the fixture's own, or a fresh one a
  // case made).
  void Use(Testing::CHostedHandlerRig* hosted) { m_on = hosted != nullptr ? hosted : this; }

  bool Build(const std::string& text)
  {
    const bool parsed = m_on->rig.Parse(text);
    const bool built = m_on->rig.handler.BuildWidgets();
    if (!parsed || !built)
      for (const std::string& message : Messages(m_on->rig.log))
        ADD_FAILURE() << message;
    return parsed && built;
  }

  CSkinCollectionBase* Collection(const char* id)
  {
    return dynamic_cast<CSkinCollectionBase*>(
      FindObjectById<DataModel::IConstCollection>(m_on->rig.skin.GetModel().GetObjects(), id, false));
  }
  CSkinUICollectionItemFactory* Factory(const char* id)
  {
    CSkinCollectionBase* collection = Collection(id);
    return collection != nullptr ? dynamic_cast<CSkinUICollectionItemFactory*>(collection->GetItemFactory())
                                 : nullptr;
  }
  void SetCount(const char* id, int count)
  {
    auto* collection = dynamic_cast<DataModel::ICollection*>(Collection(id));
    ASSERT_NE(collection, nullptr) << id;
    collection->SetCount(count);
  }

  // The host's widgets as laid out: the texts in reading order (top to
  // bottom, then left to right), each with its place.
  std::vector<std::tuple<int, int, std::string>> Placed()
  {
    m_on->root.Layout(Core::C2DRectangle(0, 0, 400, 300));
    std::vector<std::tuple<int, int, std::string>> placed;
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(m_on->host.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      if (auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&children->Current()))
      {
        const Core::C2DPoint at = text->GetPosition();
        placed.emplace_back(at.y, at.x, text->GetText().GetValue());
      }
    std::sort(placed.begin(), placed.end());
    return placed;
  }
  Strings Texts()
  {
    Strings texts;
    for (const auto& [y, x, text] : Placed())
      texts.push_back(text);
    return texts;
  }
  int Top(const std::string& text)
  {
    for (const auto& [y, x, value] : Placed())
      if (value == text)
        return y;
    return -1;
  }

private:
  GUI::AlertPresenter m_previousPresenter = nullptr;
  Testing::CHostedHandlerRig* m_on = this;
};

// Each item starts where the previous one ended, so the items stand in
// order between the collection's neighbours; shrinking drops the removed
// items' states too, so regrowing starts from the last kept item's end.
TEST_F(CSkinUICollectionItemFactoryTest, ItemsStandInOrderWhereTheCollectionStands)
{
  ASSERT_TRUE(Build(R"(<ROW><TEXT value="A" width="20"/>
      <COLLECTION id="c" count="2"><TEXT value="$item_id$" width="20"/></COLLECTION>
      <TEXT value="Z" width="20"/></ROW>)"));
  EXPECT_EQ(Texts(), (Strings{"A", "c[0]", "c[1]", "Z"}));
  const struct
  {
    int count;
    Strings texts;
  } steps[] = {
    {4, {"A", "c[0]", "c[1]", "c[2]", "c[3]", "Z"}},
    {1, {"A", "c[0]", "Z"}},
    {3, {"A", "c[0]", "c[1]", "c[2]", "Z"}},
    {0, {"A", "Z"}},
    {2, {"A", "c[0]", "c[1]", "Z"}},
  };
  for (const auto& step : steps)
  {
    SCOPED_TRACE(step.count);
    SetCount("c", step.count);
    EXPECT_EQ(Texts(), step.texts);
  }
  EXPECT_TRUE(rig.log.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError) == 0);
}

// Nested collections chain through their parents' items, and a FOREACH
// repeats its content per item of its source, named after both. (Two
// collections side by side would share one place: each needs a widget
// before it.)
TEST_F(CSkinUICollectionItemFactoryTest, NestedCollectionsAndForEachChainTheirItems)
{
  ASSERT_TRUE(Build(R"(<ROW>
      <COLLECTION id="a" count="2"><TEXT value="$item_id$" width="20"/>
        <COLLECTION id="$item_id$.b" item_name="sub_id" count="2"><TEXT value="$sub_id$" width="20"/></COLLECTION>
      </COLLECTION>
      <TEXT value="M" width="20"/>
      <FOREACH id="f" collection_id="a"><TEXT value="$item_id$/$a_item_id$" width="20"/></FOREACH>
      <TEXT value="Z" width="20"/></ROW>)"));
  EXPECT_EQ(Texts(), (Strings{"a[0]", "a[0].b[0]", "a[0].b[1]", "a[1]", "a[1].b[0]", "a[1].b[1]", "M", "f[0]/a[0]",
                              "f[1]/a[1]", "Z"}));
  SetCount("a[0].b", 3);
  SetCount("a", 1);
  EXPECT_EQ(Texts(), (Strings{"a[0]", "a[0].b[0]", "a[0].b[1]", "a[0].b[2]", "M", "f[0]/a[0]", "Z"}));
}

Strings Words(const std::string& text)
{
  Strings words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos)
  {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Items stand in item order between the collection's neighbours at every
// depth, whatever the counts did before: an item starts where the item
// before it ends now, which its own collections may have moved (or emptied)
// since it was built; a collection right after another starts where that
// one's items end.
TEST_F(CSkinUICollectionItemFactoryTest, ItemsKeepTheirOrderAtEveryDepthThroughCountChanges)
{
  const char* const innerFirst = R"(<ROW><TEXT value="A" width="20"/>
      <COLLECTION id="o" count="2"><COLLECTION id="$item_id$.i" item_name="sub_id" count="2">
        <TEXT value="$sub_id$" width="20"/></COLLECTION><TEXT value="$item_id$" width="20"/></COLLECTION>
      <TEXT value="Z" width="20"/></ROW>)";
  const char* const innerLast = R"(<ROW><TEXT value="A" width="20"/>
      <COLLECTION id="o" count="2"><TEXT value="$item_id$" width="20"/>
        <COLLECTION id="$item_id$.i" item_name="sub_id" count="1"><TEXT value="$sub_id$" width="20"/></COLLECTION>
      </COLLECTION><TEXT value="Z" width="20"/></ROW>)";
  const char* const innerOnly = R"(<ROW><TEXT value="A" width="20"/>
      <COLLECTION id="o" count="2"><COLLECTION id="$item_id$.i" item_name="sub_id" count="2">
        <TEXT value="$sub_id$" width="20"/></COLLECTION></COLLECTION><TEXT value="Z" width="20"/></ROW>)";
  const char* const sideBySide = R"(<ROW><COLLECTION id="a" count="1"><TEXT value="$item_id$" width="20"/></COLLECTION>
      <COLLECTION id="b" count="1"><TEXT value="$item_id$" width="20"/></COLLECTION>
      <TEXT value="Z" width="20"/></ROW>)";
  const char* const threeDeep = R"(<ROW><COLLECTION id="o" count="1">
        <COLLECTION id="$item_id$.m" item_name="m" count="1"><COLLECTION id="$m$.n" item_name="n" count="1">
          <TEXT value="$n$" width="20"/></COLLECTION></COLLECTION>
        <TEXT value="$item_id$" width="20"/></COLLECTION><TEXT value="Z" width="20"/></ROW>)";
  const char* const tableRows = R"(<TABLE width="100"><TABLE_ROW height="10"><TEXT value="top" height="10"/></TABLE_ROW>
      <COLLECTION id="o" count="2"><COLLECTION id="$item_id$.i" item_name="sub_id" count="1">
          <TABLE_ROW height="10"><TEXT value="$sub_id$" height="10"/></TABLE_ROW></COLLECTION>
        <TABLE_ROW height="10"><TEXT value="$item_id$" height="10"/></TABLE_ROW></COLLECTION>
      <TABLE_ROW height="10"><TEXT value="bottom" height="10"/></TABLE_ROW></TABLE>)";
  struct Step
  {
    const char* id;
    int count;
    const char* texts;
  };
  const struct
  {
    const char* name;
    const char* skin;
    const char* built;
    std::vector<Step> steps;
  } cases[] = {
    {"inner collection first in each item", innerFirst,
     "A o[0].i[0] o[0].i[1] o[0] o[1].i[0] o[1].i[1] o[1] Z",
     {{"o[1].i", 1, "A o[0].i[0] o[0].i[1] o[0] o[1].i[0] o[1] Z"},
      {"o", 3, "A o[0].i[0] o[0].i[1] o[0] o[1].i[0] o[1] o[2].i[0] o[2].i[1] o[2] Z"},
      {"o[0].i", 0, "A o[0] o[1].i[0] o[1] o[2].i[0] o[2].i[1] o[2] Z"},
      {"o", 1, "A o[0] Z"},
      {"o", 2, "A o[0] o[1].i[0] o[1].i[1] o[1] Z"},
      {"o[0].i", 1, "A o[0].i[0] o[0] o[1].i[0] o[1].i[1] o[1] Z"}}},
    {"inner collection last in each item", innerLast, "A o[0] o[0].i[0] o[1] o[1].i[0] Z",
     {{"o[0].i", 3, "A o[0] o[0].i[0] o[0].i[1] o[0].i[2] o[1] o[1].i[0] Z"},
      {"o[1].i", 0, "A o[0] o[0].i[0] o[0].i[1] o[0].i[2] o[1] Z"},
      {"o", 3, "A o[0] o[0].i[0] o[0].i[1] o[0].i[2] o[1] o[2] o[2].i[0] Z"},
      {"o[0].i", 0, "A o[0] o[1] o[2] o[2].i[0] Z"},
      {"o", 4, "A o[0] o[1] o[2] o[2].i[0] o[3] o[3].i[0] Z"}}},
    {"items holding only a collection", innerOnly, "A o[0].i[0] o[0].i[1] o[1].i[0] o[1].i[1] Z",
     {{"o[0].i", 0, "A o[1].i[0] o[1].i[1] Z"},
      {"o", 3, "A o[1].i[0] o[1].i[1] o[2].i[0] o[2].i[1] Z"},
      {"o[1].i", 0, "A o[2].i[0] o[2].i[1] Z"},
      {"o[0].i", 1, "A o[0].i[0] o[2].i[0] o[2].i[1] Z"},
      {"o", 0, "A Z"},
      {"o", 2, "A o[0].i[0] o[0].i[1] o[1].i[0] o[1].i[1] Z"}}},
    {"two collections side by side", sideBySide, "a[0] b[0] Z",
     {{"a", 3, "a[0] a[1] a[2] b[0] Z"},
      {"b", 2, "a[0] a[1] a[2] b[0] b[1] Z"},
      {"a", 0, "b[0] b[1] Z"},
      {"a", 1, "a[0] b[0] b[1] Z"}}},
    {"three levels", threeDeep, "o[0].m[0].n[0] o[0] Z",
     {{"o[0].m[0].n", 2, "o[0].m[0].n[0] o[0].m[0].n[1] o[0] Z"},
      {"o[0].m", 2, "o[0].m[0].n[0] o[0].m[0].n[1] o[0].m[1].n[0] o[0] Z"},
      {"o", 2, "o[0].m[0].n[0] o[0].m[0].n[1] o[0].m[1].n[0] o[0] o[1].m[0].n[0] o[1] Z"},
      {"o[0].m[0].n", 0, "o[0].m[1].n[0] o[0] o[1].m[0].n[0] o[1] Z"},
      {"o", 3, "o[0].m[1].n[0] o[0] o[1].m[0].n[0] o[1] o[2].m[0].n[0] o[2] Z"}}},
    {"rows of a table", tableRows, "top o[0].i[0] o[0] o[1].i[0] o[1] bottom",
     {{"o[0].i", 0, "top o[0] o[1].i[0] o[1] bottom"},
      {"o", 3, "top o[0] o[1].i[0] o[1] o[2].i[0] o[2] bottom"},
      {"o[1].i", 2, "top o[0] o[1].i[0] o[1].i[1] o[1] o[2].i[0] o[2] bottom"}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Testing::CHostedHandlerRig fresh;
    Use(&fresh);
    ASSERT_TRUE(Build(c.skin));
    EXPECT_EQ(Texts(), Words(c.built));
    for (const Step& step : c.steps)
    {
      SCOPED_TRACE(std::string(step.id) + " to " + std::to_string(step.count));
      SetCount(step.id, step.count);
      EXPECT_EQ(Texts(), Words(step.texts));
    }
    Use(nullptr);
  }
}

// The switch of the place's layout is off for a whole change and given back
// at its end, which lays out once.
TEST_F(CSkinUICollectionItemFactoryTest, AChangeLaysOutOnceAtItsEnd)
{
  Tessel::Testing::CTestLayoutCell probe(10, 10);
  root.AddCell(&probe, Layout::CLayoutOptions(), 0);
  ASSERT_TRUE(Build(R"(<ROW><COLLECTION id="c" count="1"><TEXT value="$item_id$" width="20"/></COLLECTION></ROW>)"));
  ASSERT_TRUE(root.IsLayoutEnabled());
  for (int count : {5, 2})
  {
    SCOPED_TRACE(count);
    const int before = probe.layouts;
    SetCount("c", count);
    EXPECT_EQ(probe.layouts, before + 1);
    EXPECT_TRUE(root.IsLayoutEnabled());
  }
  root.RemoveCell(&probe, false);
}

// While the skin is built the items queue their openings where the builder
// does, and a removed item withdraws its own; after the build later items
// open their own.
TEST_F(CSkinUICollectionItemFactoryTest, ItemsQueueOnTheBuildersListAndWithdrawFromIt)
{
  CRecordingOpenList builder;
  rig.handler.SetWidgetOpenList(&builder);
  ASSERT_TRUE(Build(R"(<ROW><COLLECTION id="c" count="2">
      <TEXT value="$item_id$" width="20" system_widget="true"/></COLLECTION></ROW>)"));
  EXPECT_EQ(builder.queued.size(), 2u) << "one adapter per item";
  CSkinUICollectionItemFactory* factory = Factory("c");
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->GetObjectsReceiver(), nullptr) << "released at the end of the build";

  // As if the build were still under way.
  CRecordingOpenList later;
  factory->SetObjectsReceiver(&later);
  SetCount("c", 4);
  ASSERT_EQ(later.queued.size(), 2u);
  SetCount("c", 2);
  EXPECT_EQ(later.withdrawn, later.queued) << "items 2 and 3, in order";
  EXPECT_TRUE(builder.withdrawn.empty());
  factory->SetObjectsReceiver(nullptr);
}

// No factory is kept without recorded content or without a collection to
// take it: a FOREACH or COLLECTION refused at its start drops its factory
// (which its handler must not keep, as the build's end would touch it).
TEST_F(CSkinUICollectionItemFactoryTest, WithoutContentOrACollectionNoFactoryIsKept)
{
  // The FOREACH named like its source is refused its id and follows nothing.
  EXPECT_FALSE(rig.Parse(R"(<ROW><FOREACH><TEXT value="x"/></FOREACH><COLLECTION count="2"><TEXT value="y"/></COLLECTION>
      <FOREACH collection_id="nothing"><TEXT value="$item_id$"/></FOREACH>
      <COLLECTION id="a" count="1"/><TEXT value="M"/>
      <FOREACH id="a" collection_id="a"><TEXT value="$item_id$"/></FOREACH></ROW>)"));
  Containers::CNamedAttributes attributes;
  attributes.SetValue("id", "unrecorded");
  attributes.SetValue("count", "2");
  EXPECT_TRUE(rig.handler.OpenCollection(attributes));
  delete rig.parser.StopRecordingContent(nullptr);
  EXPECT_TRUE(rig.handler.CloseCollection());
  rig.handler.BuildWidgets();
  ASSERT_NE(Collection("unrecorded"), nullptr);
  EXPECT_EQ(Collection("unrecorded")->GetItemFactory(), nullptr);
  EXPECT_EQ(Texts(), Strings{"M"});
  const Strings messages = Messages(rig.log);
  for (const char* error : {"E: Cannot create \"foreach\" collection, collection_id field is empty.",
                            "E: Cannot create collection, id field is empty."})
    EXPECT_EQ(std::count(messages.begin(), messages.end(), error), 1) << error;
  EXPECT_TRUE(g_alerts.empty());
}

// A failing item is kept; only the first failing item of a change shows
// its report, with what its own log holds.
TEST_F(CSkinUICollectionItemFactoryTest, OneReportPerChangeForFailingItems)
{
  ASSERT_TRUE(Build(R"(<ROW><COLLECTION id="c" count="3">
      <TEXT value="$item_id$" width="20"/><TABLE_ROW/></COLLECTION></ROW>)"));
  EXPECT_EQ(Texts(), (Strings{"c[0]", "c[1]", "c[2]"}));
  ASSERT_EQ(g_alerts.size(), 1u);
  EXPECT_NE(g_alerts[0].find("Cannot TABLE_ROW element outside a TABLE element."), std::string::npos)
    << g_alerts[0];
  EXPECT_EQ(rig.log.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError), 0) << "the items' logs are their own";
  SetCount("c", 50);
  EXPECT_EQ(g_alerts.size(), 2u);
  EXPECT_EQ(Texts().size(), 50u);
  SetCount("c", 0);
  EXPECT_EQ(g_alerts.size(), 2u);
}

// Rows an item adds to the enclosing table are the item's and leave with it.
TEST_F(CSkinUICollectionItemFactoryTest, RowsOfItemsJoinTheEnclosingTableAndLeaveWithThem)
{
  ASSERT_TRUE(Build(R"(<TABLE width="100"><TABLE_ROW height="10"><TEXT value="top" height="10"/></TABLE_ROW>
      <COLLECTION id="c" count="2"><TABLE_ROW height="10"><TEXT value="$item_id$" height="10"/></TABLE_ROW></COLLECTION>
      <TABLE_ROW height="10"><TEXT value="bottom" height="10"/></TABLE_ROW></TABLE>)"));
  EXPECT_EQ(Texts(), (Strings{"top", "c[0]", "c[1]", "bottom"}));
  EXPECT_EQ(Top("bottom"), Top("top") + 30);
  SetCount("c", 1);
  EXPECT_EQ(Texts(), (Strings{"top", "c[0]", "bottom"}));
  EXPECT_EQ(Top("bottom"), Top("top") + 20);
}

// An item replays its content as the file that held it was read: its
// pictures are found where the skin's are.
TEST_F(CSkinUICollectionItemFactoryTest, AnItemsPictureIsFoundAsInTheIncludedFile)
{
  rig.folder.Write("parts/band.xml",
                   R"(<ROW><COLLECTION id="c" count="2"><IMAGE image="parts/dot.png"/></COLLECTION></ROW>)");
  ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path("parts/dot.png"), 7, 5,
                                            [](int, int) { return 0xFF00FF00u; }));
  ASSERT_TRUE(Build(R"(<ROW><INCLUDE file="parts/band.xml"/></ROW>)"));
  int pictures = 0;
  std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
  for (children->First(); !children->IsDone(); children->Next())
    if (auto* image = dynamic_cast<GUI::LightWidgets::CBitmapLightWidget*>(&children->Current()))
    {
      ++pictures;
      EXPECT_EQ(image->GetSize(), Core::C2DSize(7, 5));
    }
  EXPECT_EQ(pictures, 2);
  EXPECT_TRUE(g_alerts.empty());
}

// An item's objects join the skin's model and leave with the item; a name
// an item could not take (a later item's duplicate) takes nothing from the
// item that holds it.
TEST_F(CSkinUICollectionItemFactoryTest, AnItemsObjectsLeaveWithItButNoOtherItemsDo)
{
  ASSERT_TRUE(Build(R"(<ROW><COLLECTION id="c" count="2">
      <COLLECTION id="$item_id$.sub"/><COLLECTION id="shared"/></COLLECTION></ROW>)"));
  ASSERT_NE(Collection("c[1].sub"), nullptr);
  CSkinCollectionBase* shared = Collection("shared");
  ASSERT_NE(shared, nullptr);
  SetCount("c", 1);
  EXPECT_EQ(Collection("c[1].sub"), nullptr);
  EXPECT_EQ(Collection("shared"), shared);
  SetCount("c", 0);
  EXPECT_EQ(Collection("c[0].sub"), nullptr);
  EXPECT_EQ(Collection("shared"), nullptr);
}

} // namespace
} // namespace Tessel::SkinEngine
