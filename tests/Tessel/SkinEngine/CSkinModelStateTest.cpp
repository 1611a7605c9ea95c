/*
 * Exercises how a CSkinModel stores its persistent objects and takes them back. The tests reach
 * the restore code by three routes: Serialize and DeSerialize through in-memory or XML data
 * objects, hand-written key trees built from small writer callbacks, and CState objects passed
 * straight to SetState. The checks then read the borrowed objects rather than the model. Those
 * objects have to outlive the model, so they are declared ahead of it. Local listeners are taken
 * off the model's events before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelState.h"
#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/Objects/CStringInfo.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/EXmlKeyStyle.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/support/CRecordingWriteStream.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Math::CConstantBinaryFunction;
using Math::CConstantFunction;
using Serialization::IWriteDataStream;
using Writes = std::vector<std::string>;

namespace {

// Writes whatever its function writes: a hand-made stored state.
class CWriter : public virtual Serialization::ISerialize
{
public:
  // Takes the callback by value and moves it in, so a temporary writer can be built in the middle
  // of a WriteObject call.
  explicit CWriter(std::function<bool(IWriteDataStream&)> write) : m_write(std::move(write)) {}
  // Only what the callback returns is reported. A write whose result a lambda drops can fail
  // unnoticed, so the lambdas mostly return their last write.
  bool Serialize(IWriteDataStream& stream) const override { return m_write(stream); }

private:
  std::function<bool(IWriteDataStream&)> m_write;
};

// A list of named values under key, its items "item0", "item1" ...
template <typename T>
bool WriteList(IWriteDataStream& stream, const char* key, const char* item,
               std::vector<std::pair<std::string, T>> elements)
{
  // The outer lambda copies elements and the two name pointers, so the pointers must stay valid
  // until WriteObject has run the writer.
  return stream.WriteObject(key, CWriter([=](IWriteDataStream& list) {
    // The count key is the item name plus "Count" and goes ahead of the items: "param" with one
    // element gives paramCount=1 and then param0 with its name and value.
    list.WriteInt((std::string(item) + "Count").c_str(), static_cast<int>(elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
      // Capturing by reference relies on WriteObject running the writer before it returns, as i
      // changes with the next pass.
      list.WriteObject((item + std::to_string(i)).c_str(), CWriter([&](IWriteDataStream& element) {
        element.WriteString("name", elements[i].first.c_str());
        // The typed write is chosen at compile time. Anything but float and int goes to
        // WriteString, so such a T has to convert to a C string.
        if constexpr (std::is_same_v<T, float>)
          return element.WriteFloat("value", elements[i].second);
        else if constexpr (std::is_same_v<T, int>)
          return element.WriteInt("value", elements[i].second);
        else
          return element.WriteString("value", elements[i].second);
      }));
    }
    return true;
  }));
}

bool WriteEmptyList(IWriteDataStream& stream, const char* key, const char* item)
{
  // With no elements the type makes no difference; int merely picks an instantiation. The list
  // still holds its count of 0, which is not the same as leaving the list out.
  return WriteList<int>(stream, key, item, {});
}

// A model of "the same file" as every other one of a test: persistent
// objects of each kind, on objects that outlive it. A collection's items
// add, on the model, a persistent param "id[i].gain" each (and, with
// nested set, a persistent collection "id[i].inner").
struct SStateModel
{
  explicit SStateModel(bool withNestedItems = false) : nested(withNestedItems)
  {
    // SetValue clamps to the range, so the full float range lets values such as 3.0 and -FLT_MAX
    // through unchanged.
    param.GetParamInfo().SetMin(-FLT_MAX);
    param.GetParamInfo().SetMax(FLT_MAX);
    // Differs from the 0 that a new parameter holds, so a reset to the default can be told from a
    // value that was left alone.
    param.GetParamInfo().SetDefault(0.25f);
    curve.GetInfo().GetYInfo().SetDefault(0.5f); // the default function: 0.5
    text.GetInfo().SetDefault("untitled");
    // Runs inside SetCount, so items[2] can be used right after SetCount(3), and items also appear
    // when a restored state sets the count.
    bands.onCountChanged = [this](int count) { OnBandsCount(count); };
    // Flag 1 registers only the object itself, and ownership 0 leaves it with this fixture.
    model.AddCaptureParam("gain", &param, 1, 0);
    model.AddCurve("eq", &curve, 1, 0);
    model.AddSurfaceProxy("map", &surface, 1, 0);
    model.AddString("title", &text, 1, 0);
    model.AddCollection("bands", &bands, 0);
    for (const char* id : {"gain", "eq", "map", "title", "bands"})
      EXPECT_TRUE(model.MakePersistent(id, false)) << id;
  }

  // Brings items to the new count at the back only, so the items that remain keep their index and
  // identifier. From 0 to 2 it registers bands[0].gain and bands[1].gain; going back to 1 removes
  // just those of bands[1].
  void OnBandsCount(int count)
  {
    while (static_cast<int>(items.size()) < count)
    {
      // The size before the push is the index of the new item, so the identifiers run without gaps
      // from 0.
      const std::string id = "bands[" + std::to_string(items.size()) + "]";
      auto item = std::make_unique<SItem>(id, log);
      // Leaves room for the gains of 20 and 30 that the count test restores, which a lower maximum
      // would clamp.
      item->gain.GetParamInfo().SetMax(100.0f);
      model.AddCaptureParam((id + ".gain").c_str(), &item->gain, 1, 0);
      model.MakePersistent((id + ".gain").c_str(), false);
      if (nested)
      {
        model.AddCollection((id + ".inner").c_str(), &item->inner, 0);
        model.MakePersistent((id + ".inner").c_str(), false);
      }
      // Items sit behind pointers because the model keeps their addresses, and a growing vector
      // would move items stored by value.
      items.push_back(std::move(item));
    }
    while (static_cast<int>(items.size()) > count)
    {
      const std::string id = "bands[" + std::to_string(items.size() - 1) + "]";
      // The model has to let go of both identifiers before pop_back deletes the objects behind
      // them. Without nested collections the second one is unknown, and removing an unknown
      // identifier leaves the rest alone.
      model.RemoveObject((id + ".gain").c_str());
      model.RemoveObject((id + ".inner").c_str());
      items.pop_back();
    }
  }

  struct SItem
  {
    SItem(const std::string& id, std::string& log) : gain(id + ".gain", log), inner(id + ".inner", log) {}
    CLoggedParam gain;
    CLoggedCollection inner;
  };

  // Fixed at construction and read by OnBandsCount for each item it adds.
  bool nested;
  // Declared ahead of the objects that log into it, so it is built before them and destroyed after
  // them.
  std::string log;
  CLoggedParam param{"gain", log};
  CLoggedCurve curve{"eq", log};
  CLoggedSurface surface{"map", log};
  CLoggedString text{"title", log};
  CLoggedCollection bands{"bands", log};
  std::vector<std::unique_ptr<SItem>> items;
  // Last member, hence destroyed first, while the objects and items it borrows still exist.
  CSkinModel model{nullptr, nullptr, nullptr};
};

// One sample is enough, because the functions compared here are constant and give the same result
// at any position.
float CurveValue(const CLoggedCurve& curve)
{
  return curve.GetValue().Evaluate(0.0f);
}

float SurfaceValue(const CLoggedSurface& surface)
{
  return surface.GetValue().Evaluate(0.0f, 0.0f);
}

// Compares the representation instead of the value, which also tells 0.0 from -0.0. Copying the
// bytes avoids reading a float through an integer pointer.
std::uint32_t Bits(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

} // namespace

TEST(CSkinModelState, EmptyModelWritesVersionTwoAndFiveEmptyLists)
{
  CSkinModel model(nullptr, nullptr, nullptr);
  Tessel::Testing::CRecordingWriteStream stream;
  EXPECT_TRUE(model.Serialize(stream));
  // Empty lists are written with a count of 0 instead of being left out. The reader depends on
  // that, since it refuses a version 2 state that lacks a list.
  EXPECT_EQ(stream.GetWrites(),
            (Writes{"state={", "version=2", "paramStates={", "paramCount=0", "}", "curveStates={", "curveCount=0", "}",
                    "surfaceStates={", "surfaceCount=0", "}", "stringStates={", "stringCount=0", "}",
                    "collectionCountStates={", "collectionCount=0", "}", "}"}));
}

TEST(CSkinModelState, WritesTheWorkedExampleAsAKeyTree)
{
  std::string log;
  CLoggedParam gain("gain", log);
  gain.GetParamInfo().SetMax(1.0f);
  gain.SetValue(0.5f);
  CLoggedString title("title", log);
  title.SetValue("abc");
  CLoggedCollection bands("bands", log);
  // Nothing creates items here, as this collection has no count callback; only the number 3 is
  // stored.
  bands.SetCount(3);
  CSkinModel model(nullptr, nullptr, nullptr);
  model.AddCaptureParam("gain", &gain, 7, 0);
  model.AddString("title", &title, 7, 0);
  model.AddCollection("bands", &bands, 0);
  for (const char* id : {"gain", "title", "bands"})
    ASSERT_TRUE(model.MakePersistent(id, true));

  Tessel::Testing::CRecordingWriteStream stream;
  EXPECT_TRUE(model.Serialize(stream));
  // The collection registered as "bands" is stored under "bands.count". The flag given to
  // MakePersistent leaves no trace in the stored tree.
  EXPECT_EQ(stream.GetWrites(),
            (Writes{"state={", "version=2",
                    "paramStates={", "paramCount=1", "param0={", "name='gain'", "value=0.5", "}", "}",
                    "curveStates={", "curveCount=0", "}",
                    "surfaceStates={", "surfaceCount=0", "}",
                    "stringStates={", "stringCount=1", "string0={", "name='title'", "value='abc'", "}", "}",
                    "collectionCountStates={", "collectionCount=1", "collection0={", "name='bands.count'", "value=3",
                    "}", "}",
                    "}"}));
}

TEST(CSkinModelState, RoundTripsEveryKindThroughMemoryAndXml)
{
  for (const bool xml : {false, true})
  {
    SCOPED_TRACE(xml ? "XML data object, through its text" : "in-memory data object");
    SStateModel written;
    written.param.SetValue(0.1f);
    written.curve.SetValue(CConstantFunction(-3.5f));
    written.surface.SetValue(CConstantBinaryFunction(7.25f));
    // Holds characters outside ASCII as well as & and <, which XML text has to escape, so a wrong
    // encoding on either side would show.
    written.text.SetValue("Grüße & <tags>");
    written.bands.SetCount(3);
    // Comes after SetCount, which creates items[2]. One third has no finite decimal form, so
    // digits lost in the text would change its bits.
    written.items[2]->gain.SetValue(1.0f / 3.0f);

    SStateModel read;
    if (xml)
    {
      Serialization::CXmlDataObject document("Preset", Serialization::kTagKeys);
      ASSERT_TRUE(written.model.Serialize(document));
      char* text = nullptr;
      ASSERT_TRUE(document.ToString(text));
      // Takes over the character array from ToString, so it is freed with delete[] even if a later
      // assertion leaves the test.
      const std::unique_ptr<char[]> owned(text);
      // A second document is filled from the text, so the text alone carries the values across.
      Serialization::CXmlDataObject loaded("Preset", Serialization::kTagKeys);
      ASSERT_TRUE(loaded.LoadFromBuffer(text, static_cast<int>(std::strlen(text))));
      ASSERT_TRUE(read.model.DeSerialize(loaded));
    }
    else
    {
      Serialization::CMemDataObject data;
      ASSERT_TRUE(written.model.Serialize(data));
      ASSERT_TRUE(read.model.DeSerialize(data));
    }
    EXPECT_EQ(Bits(read.param.GetValue()), Bits(0.1f));
    EXPECT_EQ(CurveValue(read.curve), -3.5f);
    EXPECT_EQ(SurfaceValue(read.surface), 7.25f);
    EXPECT_STREQ(read.text.GetValue(), "Grüße & <tags>");
    EXPECT_EQ(read.bands.GetCount(), 3);
    // The reading model started without items; the stored count of 3 created them before their
    // gains were applied.
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(Bits(read.items[2]->gain.GetValue()), Bits(1.0f / 3.0f));
    // A new model is disabled, so it was the applied state that enabled it.
    EXPECT_TRUE(read.model.IsEnabled());
  }
}

TEST(CSkinModelState, FloatValuesKeepEveryBitThroughXml)
{
  // Values at the ends of the range or in need of many digits. 16777217 is 2^24 + 1, which a float
  // cannot hold, so the literal itself is already 16777216 and that is what must come back.
  const std::vector<float> values = {0.1f,    1.0f / 3.0f, -123456.789f, 16777217.0f, 1e-30f,
                                     FLT_MIN, FLT_MAX,     -FLT_MAX,     2.0f / 3.0e7f};
  std::string log;
  std::vector<std::unique_ptr<CLoggedParam>> params;
  CSkinModel written(nullptr, nullptr, nullptr);
  for (std::size_t i = 0; i < values.size(); ++i)
  {
    // The log name is shared, as nothing here reads the log; the identifiers made from the index
    // are what keeps the parameters apart.
    params.push_back(std::make_unique<CLoggedParam>("p", log));
    params[i]->GetParamInfo().SetMin(-FLT_MAX);
    params[i]->GetParamInfo().SetMax(FLT_MAX);
    params[i]->SetValue(values[i]);
    const std::string id = "p" + std::to_string(i);
    written.AddCaptureParam(id.c_str(), params[i].get(), 1, 0);
    written.MakePersistent(id.c_str(), false);
  }
  Serialization::CXmlDataObject document("Preset", Serialization::kTagKeys);
  ASSERT_TRUE(written.Serialize(document));
  char* text = nullptr;
  ASSERT_TRUE(document.ToString(text));
  const std::unique_ptr<char[]> owned(text);
  Serialization::CXmlDataObject loaded("Preset", Serialization::kTagKeys);
  ASSERT_TRUE(loaded.LoadFromBuffer(text, static_cast<int>(std::strlen(text))));

  // Reads into a CState instead of a model, so the comparison sees the stored numbers with no
  // clamping by a parameter in between.
  CSkinModel::CState state;
  ASSERT_TRUE(loaded.ReadObject("state", state));
  ASSERT_EQ(state.GetParams().size(), values.size());
  for (const auto& param : state.GetParams())
  {
    // Skipping the "p" leaves the index: "p7" gives values[7], which is -FLT_MAX. The check thus
    // does not depend on the order of the list.
    const float expected = values[std::stoul(param.GetName() + 1)];
    SCOPED_TRACE(param.GetName());
    EXPECT_EQ(Bits(param.GetValue()), Bits(expected)) << expected;
  }
}

TEST(CSkinModelState, VersionDecidesWhetherCollectionCountsAreRequired)
{
  struct SCase
  {
    const char* name;
    int version; // 0: none stored
    bool withCounts;
    bool read;
    int bands;
  };
  // Counts matter from version 2 on, and 3 is read like 2. Version 1 ignores them even when
  // stored, so bands stays at 0 although the state says 2. A missing version behaves as 1.
  const std::vector<SCase> cases = {
    {"version 2 with counts", 2, true, true, 2},
    {"version 2 without counts fails", 2, false, false, 0},
    {"version 1 without counts", 1, false, true, 0},
    {"version 1 ignores counts", 1, true, true, 0},
    {"no version is the first one", 0, false, true, 0},
    {"a later version reads as 2", 3, true, true, 2},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Serialization::CMemDataObject data;
    data.WriteObject("state", CWriter([&](IWriteDataStream& s) {
      if (c.version != 0)
        s.WriteInt("version", c.version);
      WriteList<float>(s, "paramStates", "param", {{"gain", 0.75f}});
      WriteEmptyList(s, "curveStates", "curve");
      WriteEmptyList(s, "surfaceStates", "surface");
      WriteEmptyList(s, "stringStates", "string");
      if (c.withCounts)
        WriteList<int>(s, "collectionCountStates", "collection", {{"bands.count", 2}});
      return true;
    }));
    SStateModel model;
    EXPECT_EQ(model.model.DeSerialize(data), c.read);
    // A refused state leaves the initial 0 and not the default of 0.25, which shows that no reset
    // took place either.
    EXPECT_EQ(model.param.GetValue(), c.read ? 0.75f : 0.0f);
    EXPECT_EQ(model.bands.GetCount(), c.bands);
    EXPECT_EQ(model.model.IsEnabled(), c.read) << "only an applied state enables the model";
  }
}

TEST(CSkinModelState, IncompleteStateAppliesNothing)
{
  struct SCase
  {
    const char* name;
    std::function<bool(IWriteDataStream&)> write;
  };
  // Announces three parameters but writes only param0 and param2. The gap at param1 must fail the
  // whole list, although param0 could be read on its own.
  const auto counted = [](IWriteDataStream& s) {
    return s.WriteObject("paramStates", CWriter([](IWriteDataStream& list) {
      list.WriteInt("paramCount", 3);
      list.WriteObject("param0", CWriter([](IWriteDataStream& e) {
        return e.WriteString("name", "gain") && e.WriteFloat("value", 0.75f);
      }));
      return list.WriteObject("param2", CWriter([](IWriteDataStream& e) {
        return e.WriteString("name", "title") && e.WriteFloat("value", 1.0f);
      }));
    }));
  };
  // The broken states also carry sound parts, such as a gain of 0.75 or a count of 2, so that a
  // partial application would be noticed.
  const std::vector<SCase> cases = {
    {"no state at all", [](IWriteDataStream& s) { return s.WriteInt("other", 1); }},
    {"a count of 3 over two params",
     [&](IWriteDataStream& s) {
       return s.WriteObject("state", CWriter([&](IWriteDataStream& state) {
         state.WriteInt("version", 2);
         counted(state);
         WriteEmptyList(state, "curveStates", "curve");
         WriteEmptyList(state, "surfaceStates", "surface");
         WriteEmptyList(state, "stringStates", "string");
         return WriteEmptyList(state, "collectionCountStates", "collection");
       }));
     }},
    {"a missing list",
     [](IWriteDataStream& s) {
       // The list left out here is surfaceStates; everything around it is complete.
       return s.WriteObject("state", CWriter([](IWriteDataStream& state) {
         state.WriteInt("version", 2);
         WriteList<float>(state, "paramStates", "param", {{"gain", 0.75f}});
         WriteEmptyList(state, "curveStates", "curve");
         WriteEmptyList(state, "stringStates", "string");
         return WriteList<int>(state, "collectionCountStates", "collection", {{"bands.count", 2}});
       }));
     }},
    {"an element without a value",
     [](IWriteDataStream& s) {
       return s.WriteObject("state", CWriter([](IWriteDataStream& state) {
         state.WriteInt("version", 2);
         state.WriteObject("paramStates", CWriter([](IWriteDataStream& list) {
           list.WriteInt("paramCount", 1);
           return list.WriteObject("param0",
                                   CWriter([](IWriteDataStream& e) { return e.WriteString("name", "gain"); }));
         }));
         WriteEmptyList(state, "curveStates", "curve");
         WriteEmptyList(state, "surfaceStates", "surface");
         WriteEmptyList(state, "stringStates", "string");
         return WriteList<int>(state, "collectionCountStates", "collection", {{"bands.count", 2}});
       }));
     }},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Serialization::CMemDataObject data;
    c.write(data);
    SStateModel model;
    // Neither the stored 0.75 nor the default 0.25, so both a restore and a reset would show.
    model.param.SetValue(0.5f);
    model.text.SetValue("kept");
    int stateChanges = 0;
    CCall count([&] { ++stateChanges; });
    model.model.GetStateChangedEvent().AddListener(count);
    EXPECT_FALSE(model.model.DeSerialize(data));
    EXPECT_EQ(model.param.GetValue(), 0.5f);
    EXPECT_STREQ(model.text.GetValue(), "kept");
    EXPECT_EQ(model.bands.GetCount(), 0);
    // No notification at all rules out values that were changed and then put back.
    EXPECT_EQ(stateChanges, 0);
    // The listener is destroyed before the model, so the event must not keep pointing at it.
    model.model.GetStateChangedEvent().RemoveListener(&count);
  }
}

TEST(CSkinModelState, ObjectsTheStateLacksGoBackToTheirDefaultsButSurfacesStay)
{
  SStateModel model;
  model.param.SetValue(3.0f);
  model.curve.SetValue(CConstantFunction(9.0f));
  model.surface.SetValue(CConstantBinaryFunction(4.0f));
  model.text.SetValue("named");
  model.bands.SetCount(2);
  int stateChanges = 0;
  CCall count([&] { ++stateChanges; });
  // Added after the setup, so that only changes made by SetState are counted.
  model.model.GetStateChangedEvent().AddListener(count);

  model.model.SetState(CSkinModel::CState());
  EXPECT_EQ(model.param.GetValue(), 0.25f);
  EXPECT_EQ(CurveValue(model.curve), 0.5f);
  EXPECT_STREQ(model.text.GetValue(), "untitled");
  EXPECT_EQ(SurfaceValue(model.surface), 4.0f) << "surfaces keep their function";
  EXPECT_EQ(model.bands.GetCount(), 2) << "collections keep their count";
  EXPECT_EQ(model.items[1]->gain.GetValue(), 0.0f);
  // The three are the parameter, the curve and the string. The items' gains already stood at 0 and
  // add nothing.
  EXPECT_EQ(stateChanges, 3) << "one per change, as the values change";
  model.model.GetStateChangedEvent().RemoveListener(&count);
}

TEST(CSkinModelState, CountsAreSetBeforeTheItemsValues)
{
  SStateModel model;
  CSkinModel::CState state;
  // There are no items yet when SetState begins, so this name finds its object only once the count
  // of 4 has been applied.
  state.GetParams().emplace_back("bands[2].gain", 20.0f);
  state.GetParams().emplace_back("bands[3].gain", 30.0f);
  state.GetParams().emplace_back("bands[9].gain", 90.0f); // no such item: skipped
  state.GetCollectionCounts().emplace_back("bands.count", 4);
  model.model.SetState(state);
  ASSERT_EQ(model.items.size(), 4u);
  EXPECT_EQ(model.items[2]->gain.GetValue(), 20.0f);
  EXPECT_EQ(model.items[3]->gain.GetValue(), 30.0f);
  EXPECT_EQ(model.items[0]->gain.GetValue(), 0.0f);
}

TEST(CSkinModelState, NestedCollectionCountsInEitherOrder)
{
  for (const bool innerFirst : {false, true})
  {
    SCOPED_TRACE(innerFirst ? "the nested count first" : "the outer count first");
    SStateModel model(true);
    // bands[1].inner exists only when bands has two items. With the nested count first, a single
    // pass over the counts would find no target for it, so the counts have to be gone through
    // again after the outer one has added objects.
    CSkinModel::CState state;
    if (innerFirst)
      state.GetCollectionCounts().emplace_back("bands[1].inner.count", 3);
    state.GetCollectionCounts().emplace_back("bands.count", 2);
    if (!innerFirst)
      state.GetCollectionCounts().emplace_back("bands[1].inner.count", 3);
    model.model.SetState(state);
    ASSERT_EQ(model.items.size(), 2u);
    EXPECT_EQ(model.items[1]->inner.GetCount(), 3);
    EXPECT_EQ(model.items[0]->inner.GetCount(), 0);
  }
}

TEST(CSkinModelState, ReadOnlyStringsAreWrittenButNotApplied)
{
  struct SSource
  {
    const char* GetText() const { return text; }
    const char* text = "live";
  } source;
  using CTextWrapper = DataModel::TConstCaptureValueWrapper<SSource, DataModel::Objects::IConstStringInfo,
                                                            DataModel::Objects::CStringInfo, const char*>;
  // Built after the source it reads and before the model that borrows it, so each outlives its
  // user.
  CTextWrapper wrapper(&source, &SSource::GetText, nullptr, nullptr, nullptr);
  CSkinModel model(nullptr, nullptr, nullptr);
  // This "version" is an object identifier, stored as a name inside the string list, and does not
  // clash with the version key of the state itself.
  ASSERT_TRUE(model.AddDisconnectableConstString("version", &wrapper, 1, 0));
  ASSERT_TRUE(model.MakePersistent("version", false));

  CSkinModel::CState state;
  model.GetState(state);
  ASSERT_EQ(state.GetStrings().size(), 1u);
  EXPECT_STREQ(state.GetStrings()[0].GetValue(), "live");

  // The name matches a persistent object, but that object was added read-only, so the stored text
  // has nowhere to go and is passed over without harm to the rest.
  state.GetStrings()[0].SetValue("stored");
  model.SetState(state);
  EXPECT_STREQ(wrapper.GetValue(), "live");

  // A getter's null is stored as the empty text, which reads back.
  source.text = nullptr;
  Serialization::CXmlDataObject document("Preset", Serialization::kTagKeys);
  EXPECT_TRUE(model.Serialize(document));
  CSkinModel::CState read;
  ASSERT_TRUE(document.ReadObject("state", read));
  ASSERT_EQ(read.GetStrings().size(), 1u);
  EXPECT_STREQ(read.GetStrings()[0].GetValue(), "");
}

TEST(CSkinModelState, LinksArePausedAroundTheValuesAfterTheProxiesCaughtUp)
{
  std::string log;
  CLoggedParam param("param", log);
  param.GetParamInfo().SetMax(10.0f);
  CLoggedParam proxy("proxy", log);
  CLoggedParam plain("plain", log);
  CLoggedLink link("link", log);
  CSkinModel model(nullptr, nullptr, nullptr);
  model.AddCaptureParam("p", &param, 1, 0);
  model.AddParamProxy("proxy", &proxy, 1, 0);
  model.AddDisconnectableParam("plain", &plain, 1, 0);
  model.AddDisconnectAndPause(&link, 0);
  model.MakePersistent("p", false);
  // Both listeners write to the log that the proxy and the link use, so one string shows the order
  // of all the steps.
  CCall changed([&] { log += "value "; });
  param.GetValueChangedEvent().AddListener(changed);
  CCall enabled([&] { log += model.IsEnabled() ? "enabled " : "disabled "; });
  model.GetEnabledChangedEvent().AddListener(enabled);
  // Enabling first makes the switch-off at the start of SetState a real change, which is what gets
  // notified.
  model.SetEnabled(true);
  log.clear();

  CSkinModel::CState state;
  state.GetParams().emplace_back("p", 5.0f);
  model.SetState(state);
  // The link is paused and the proxy updated before the value changes, and the link resumes before
  // the model is enabled again. "plain" is neither a proxy nor a link and takes no part.
  EXPECT_EQ(log, "disabled pause link update proxy value resume link enabled ");
  param.GetValueChangedEvent().RemoveListener(&changed);
  model.GetEnabledChangedEvent().RemoveListener(&enabled);
}

TEST(CSkinModelState, CountsCannotGoNegativeOrRestartForEver)
{
  CoreUtilities::CMemMessageLog messages;
  SStateModel model;
  model.model.SetMessageLog(&messages);
  model.bands.SetCount(2);

  CSkinModel::CState negative;
  // Starts from 2 items, so the result of 0 shows that -4 was applied as 0 and not skipped. This
  // counts as normal and logs nothing.
  negative.GetCollectionCounts().emplace_back("bands.count", -4);
  model.model.SetState(negative);
  EXPECT_EQ(model.bands.GetCount(), 0);
  EXPECT_EQ(messages.GetMessagesCount(), 0);

  // Two counts for one collection: each pass that sets 3 finds 5 still wanted, and the other way
  // round. Restarting after every count change would never settle, so the restore must give up
  // with a single warning.
  CSkinModel::CState conflicting;
  conflicting.GetCollectionCounts().emplace_back("bands.count", 3);
  conflicting.GetCollectionCounts().emplace_back("bands.count", 5);
  model.model.SetState(conflicting); // returns
  // Either number is accepted; the test only fixes that the restore ends on one of the two.
  EXPECT_TRUE(model.bands.GetCount() == 3 || model.bands.GetCount() == 5) << model.bands.GetCount();
  EXPECT_EQ(messages.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kWarning), 1);
  EXPECT_TRUE(model.model.IsEnabled());
  model.model.SetMessageLog(nullptr);
}

TEST(CSkinModelState, FunctionElementStoredWithoutAFunctionIsSkipped)
{
  Serialization::CMemDataObject data;
  data.WriteObject("state", CWriter([](IWriteDataStream& state) {
    state.WriteInt("version", 2);
    WriteList<float>(state, "paramStates", "param", {{"gain", 0.75f}});
    state.WriteObject("curveStates", CWriter([](IWriteDataStream& list) {
      list.WriteInt("curveCount", 1);
      return list.WriteObject("curve0", CWriter([](IWriteDataStream& e) {
        e.WriteString("name", "eq");
        // This is how a function value without a function looks in storage: the value object is
        // there and says that it is null.
        return e.WriteObject("value", CWriter([](IWriteDataStream& f) { return f.WriteBool("isNull", true); }));
      }));
    }));
    WriteEmptyList(state, "surfaceStates", "surface");
    WriteEmptyList(state, "stringStates", "string");
    return WriteEmptyList(state, "collectionCountStates", "collection");
  }));
  SStateModel model;
  // Away from the default of 0.5, so that a reset would be noticed.
  model.curve.SetValue(CConstantFunction(9.0f));
  EXPECT_TRUE(model.model.DeSerialize(data));
  EXPECT_EQ(model.param.GetValue(), 0.75f);
  EXPECT_EQ(CurveValue(model.curve), 9.0f) << "named in the state, so not reset, and nothing to apply";

  // The other direction: a null function put into a state by hand must be written in a form that
  // the reader accepts and turns back into null.
  CSkinModel::CState state;
  state.GetCurves().emplace_back("eq", nullptr);
  Serialization::CMemDataObject written;
  ASSERT_TRUE(written.WriteObject("state", state));
  CSkinModel::CState read;
  EXPECT_TRUE(written.ReadObject("state", read)) << "a state the model writes reads back";
  ASSERT_EQ(read.GetCurves().size(), 1u);
  EXPECT_EQ(read.GetCurves()[0].GetObject(), nullptr);
}
