/*
 * Parses model files, then carries the exposed objects of a source model into a target model and
 * takes them out again. The import exists in two forms: one borrows the source's objects, the
 * other builds proxies that post changes to the target's invoker. Tests that hold for both loop
 * over kImports; the others pin down where the two differ, above all in what a filter brings in.
 * Imported names start with the source's id, so most lookups in the target ask for "shared." and
 * the source's name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelExposure.h"
#include "Tessel/SkinEngine/CSkinModelState.h"
#include "Tessel/SkinEngine/ExposeModelObjects.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/datamodel/MTProxyFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using namespace Tessel::DataModel::Objects;
using DataModel::Testing::CQueuedInvoker;
using DataModel::Testing::CSyncInvoker;
using Names = std::set<std::string>;
using Strings = std::vector<std::string>;

namespace {

TEST(ParseModelFileTest, FillsTheModelOrSaysWhyNot)
{
  struct SCase
  {
    const char* name;
    const char* text; // null: no file at all
    bool result;
  };
  // The failing text closes MODEL while "open" is still open, so the parse breaks off after the
  // root's id has been read.
  const SCase cases[] = {
    {"good", "<MODEL id=\"shared\"/>", true},
    {"missing", nullptr, false},
    {"failing", "<MODEL id=\"shared\"><open></MODEL>", false},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    // A new folder for each row keeps the file of one row from standing in for the missing one of
    // the next.
    CSkinFolder folder;
    const std::string path =
      row.text != nullptr ? folder.Write("shared.model", row.text) : folder.Path("shared.model");
    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    EXPECT_EQ(ParseModelFile(path.c_str(), &model, &log), row.result);
    const Strings messages = Messages(log);
    // Must stop the test here, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "I: Pre-Parsing the model...");
    EXPECT_EQ(messages.back(), row.result ? "I: Cleaning..." : "E: Fatal error: model parsing failed");
    EXPECT_EQ(log.GetMessagesCountOfType(0) == 0, row.result);
    // A failed parse leaves the model disabled and without an id, even in the failing row, whose
    // root element does name one.
    EXPECT_EQ(model.IsEnabled(), row.result);
    EXPECT_STREQ(model.GetId(), row.result ? "shared" : "");
  }
}

// A source model with one exposed object of each kind the imports tell
// apart, on the test's thread, and a target whose invoker queues what the
// proxies post. The objects outlive both models; the target goes first.
struct SModels
{
  // Every object is exposed, because an import without a filter offers only exposed ones. The
  // const variants differ from their partners in the Add method used, not in the class of the
  // captured object. An empty sourceId gives imported names without a prefix.
  explicit SModels(const char* sourceId)
  {
    source.SetId(sourceId);
    source.AddSurfaceProxy("surface", &surface, 3, 0);
    source.AddConstSurface("const_surface", &constSurface, 1, 0);
    source.AddCurve("curve", &curve, 3, 0);
    source.AddConstCurve("const_curve", &constCurve, 1, 0);
    source.AddCaptureParam("gain", &gain, 0x1f, 0);
    source.AddConstParam("const_param", &constParam, 1, 0);
    source.AddString("text", &text, 1, 0);
    source.AddConstString("const_text", &constText, 1, 0);
    source.AddAction("action", &action, 0);
    source.AddCollection("collection", &collection, 0);
    for (const char* id : {"surface", "const_surface", "curve", "const_curve", "gain", "const_param", "text",
                           "const_text", "action", "collection"})
      source.Expose(id);
  }

  // Members are built in this order, so trail exists before the surface and the collection that
  // receive it, and the invokers and the log exist before the models that are given their
  // addresses.
  std::string trail;
  CLoggedSurface surface{"surface", trail};
  CCaptureSurface constSurface;
  CCaptureCurve curve;
  CCaptureCurve constCurve;
  CCaptureParam gain;
  CCaptureParam constParam;
  CCaptureString text;
  CCaptureString constText;
  CAction action;
  CLoggedCollection collection{"collection", trail};
  CSyncInvoker sourceInvoker;
  CQueuedInvoker targetInvoker;
  CoreUtilities::CMemMessageLog log;
  CSkinModel source{nullptr, &sourceInvoker, &log};
  CSkinModel target{nullptr, &targetInvoker, &log};
};

using CImport = std::function<bool(ISkinModel*, ISkinModel*, ISkinModelExposure*)>;
// Both import functions have the same signature, so a test can run each row on fresh models and
// expect the same result.
struct SImportCase
{
  const char* name;
  CImport import;
};
const SImportCase kImports[] = {
  {"same thread", ExposeModelObjects},
  {"through proxies", ExposeModelObjectsThroughProxies},
};

TEST(ExposeModelObjectsTest, ImportedObjectsAreNamedAfterTheSourceModel)
{
  for (const SImportCase& row : kImports)
  {
    SCOPED_TRACE(row.name);
    SModels named("shared");
    SModels bare("");
    EXPECT_TRUE(row.import(&named.target, &named.source, nullptr));
    EXPECT_TRUE(row.import(&bare.target, &bare.source, nullptr));
    // rfind with position 0 matches only at the start, so this is a prefix test: the object must
    // offer these three interfaces first and may offer more.
    EXPECT_EQ(Interfaces(named.target.GetObjects(), "shared.gain").rfind("changes const-param param", 0), 0u);
    EXPECT_EQ(Interfaces(bare.target.GetObjects(), "gain").rfind("changes const-param param", 0), 0u);
    EXPECT_EQ(Interfaces(bare.target.GetObjects(), "shared.gain"), "absent");
  }
}

TEST(ExposeModelObjectsTest, ASecondImportFailsEntryByEntryAndImportsTheRest)
{
  for (const SImportCase& row : kImports)
  {
    SCOPED_TRACE(row.name);
    SModels models("shared");
    EXPECT_TRUE(row.import(&models.target, &models.source, nullptr));
    // Taken before the second import, to show later that a failing import removes none of the
    // names already there.
    const Names first = Identifiers(models.target.GetObjects());
    CCaptureParam extra;
    models.source.AddCaptureParam("extra", &extra, 1, 0);
    models.source.Expose("extra");
    // Leaves only the second import's messages to count. At least eight are expected because ten
    // objects are exposed, but the action and the collection get no proxy.
    models.log.Clear();
    EXPECT_FALSE(row.import(&models.target, &models.source, nullptr));
    EXPECT_NE(Interfaces(models.target.GetObjects(), "shared.extra"), "absent");
    const Names second = Identifiers(models.target.GetObjects());
    // std::includes needs both ranges sorted, which std::set guarantees.
    EXPECT_TRUE(std::includes(second.begin(), second.end(), first.begin(), first.end()));
    // One duplicate message per object imported before, none for the rest.
    EXPECT_GE(models.log.GetMessagesCountOfType(0), 8);
    for (const std::string& message : Messages(models.log))
      EXPECT_EQ(message.find("shared.extra"), std::string::npos) << message;
    // The variable extra is declared after models and so is destroyed before it. The target gives
    // up what it holds for extra while extra still exists.
    models.target.DestroyObjects();
  }
}

TEST(ExposeModelObjectsTest, TheSameThreadImportBorrowsTheVeryObjectsItsFilterRefersTo)
{
  SModels models("shared");
  CSkinModelExposure filter;
  // For a borrowed object, a reference to a derived name brings in the object itself:
  // "shared.curve.y_info" yields "shared.curve". The reference to "shared.text.info" brings in
  // nothing, so the text stays out.
  filter.DeclareReference("shared.gain");
  filter.DeclareReference("shared.curve.y_info");
  filter.DeclareReference("shared.text.info");
  EXPECT_TRUE(ExposeModelObjects(&models.target, &models.source, &filter));
  EXPECT_EQ(Identifiers(models.target.GetObjects()), (Names{"shared.gain", "shared.curve"}));
  // Comparing addresses shows that the target holds the source's own object, not a copy or a
  // proxy.
  EXPECT_EQ(models.target.GetObjects().FindObject("shared.gain"), models.source.GetObjects().FindObject("gain"));
  EXPECT_EQ(models.target.GetObjects().FindObject("shared.curve"), models.source.GetObjects().FindObject("curve"));
  // The source's derived objects come only when exposed themselves.
  models.source.Expose("gain.info");
  // A fresh target is needed: the first one already holds "shared.gain" and "shared.curve", and
  // importing them again would fail as duplicates.
  CSkinModel target(nullptr, nullptr, &models.log);
  EXPECT_TRUE(ExposeModelObjects(&target, &models.source, nullptr));
  EXPECT_EQ(Interfaces(target.GetObjects(), "shared.gain.info"), "info");
  EXPECT_EQ(Interfaces(target.GetObjects(), "shared.gain.max"), "absent");
}

TEST(ExposeModelObjectsTest, ProxiesFollowTheKindOfEachSourceObject)
{
  SModels models("shared");
  EXPECT_TRUE(ExposeModelObjectsThroughProxies(&models.target, &models.source, nullptr));
  const CDynamicObjectsDictionary& objects = models.target.GetObjects();
  struct SKindCase
  {
    const char* id;
    const char* source;
    const char* interfaces;
  };
  // A const source object gets a proxy that lacks the writable interface, so the target cannot
  // change it. Actions and collections get no proxy at all, hence the null source names, which
  // skip the address comparison below.
  const SKindCase cases[] = {
    {"shared.surface", "surface", "changes const-surface surface"},
    {"shared.const_surface", "const_surface", "changes const-surface"},
    {"shared.curve", "curve", "changes const-curve curve"},
    {"shared.const_curve", "const_curve", "changes const-curve"},
    {"shared.gain", "gain", "changes const-param param"},
    {"shared.const_param", "const_param", "changes const-param"},
    {"shared.text", "text", "changes const-string string"},
    {"shared.const_text", "const_text", "changes const-string"},
    {"shared.action", nullptr, "absent"},
    {"shared.collection", nullptr, "absent"},
  };
  for (const SKindCase& row : cases)
  {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(Interfaces(objects, row.id), row.interfaces);
    if (row.source != nullptr)
    {
      // The counterpart of the same-thread import: the target's object must not be the source's.
      EXPECT_NE(objects.FindObject(row.id), models.source.GetObjects().FindObject(row.source));
    }
  }
  // With the flags 7 each gets its own derived names.
  EXPECT_EQ(Interfaces(objects, "shared.gain.info"), "info");
  EXPECT_EQ(Interfaces(objects, "shared.gain.default"), "changes const-param");
  EXPECT_EQ(Interfaces(objects, "shared.curve.x_info"), "info");

  // The proxies are the target's: a state applied to it first takes over
  // their latest values, before anything posted has run.
  IConstParamObject* gain = FindObjectById<IConstParamObject>(models.target.GetObjects(), "shared.gain", false);
  // With the maximum at 10 first, the value 4 lies inside the range when it is set.
  models.gain.GetParamInfo().SetMax(10.0f);
  models.gain.SetValue(4.0f);
  models.text.SetValue("new");
  // The change has only been queued on targetInvoker, which nothing has drained, so the proxy
  // still shows its old value.
  EXPECT_EQ(gain->GetValue(), 0.0f);
  models.target.SetState(CSkinModel::CState());
  EXPECT_EQ(gain->GetValue(), 4.0f);
  EXPECT_STREQ(FindObjectById<IConstStringObject>(models.target.GetObjects(), "shared.text", false)->GetValue(),
               "new");
  // The proxies go first and the queue is emptied after them, so that no post meant for a
  // destroyed proxy is left to run.
  models.target.DestroyObjects();
  models.targetInvoker.Discard();
}

TEST(ExposeModelObjectsTest, ProxiesAreBuiltWithTheFlagsTheFilterGives)
{
  SModels models("shared");
  CSkinModelExposure filter;
  // Unlike the borrowing import, a proxy takes only the names asked for: "shared.gain.max" comes
  // without "shared.gain". The three axis infos of a surface come together, so asking for z_info
  // also yields x_info and y_info. The reference to "shared.const_text.info" yields nothing.
  filter.DeclareReference("shared.gain.max");
  filter.DeclareReference("shared.text");
  filter.DeclareReference("shared.const_text.info");
  filter.DeclareReference("shared.surface.z_info");
  EXPECT_TRUE(ExposeModelObjectsThroughProxies(&models.target, &models.source, &filter));
  EXPECT_EQ(Identifiers(models.target.GetObjects()),
            (Names{"shared.gain.max", "shared.text", "shared.surface.x_info", "shared.surface.y_info",
                   "shared.surface.z_info"}));
  models.target.DestroyObjects();
  models.targetInvoker.Discard();
}

TEST(ExposeModelObjectsTest, RemoveModelObjectsWithdrawsTheSourcesIdentifiersOnly)
{
  CoreUtilities::CMemMessageLog log;
  CSkinModel source(nullptr, nullptr, &log);
  CSkinModel target(nullptr, nullptr, &log);
  CCaptureParam gain;
  CCaptureParam absent;
  CCaptureParam other;
  // The source has no id, so its names carry no prefix. "gain" is in both models, "absent" only in
  // the source and "other" only in the target, so the removal meets each case.
  source.AddCaptureParam("gain", &gain, 3, 0);
  source.AddCaptureParam("absent", &absent, 1, 0);
  target.AddCaptureParam("other", &other, 1, 0);
  // Puts the source's objects into the target by hand, under the source's own names, as a
  // borrowing import would.
  target.GetObjects().AddObject("gain", source.GetObjects().FindObject("gain"), 0);
  target.GetObjects().AddObject("gain.info", source.GetObjects().FindObject("gain.info"), 0);
  // Also enters "gain" among the persistent objects, so that the removal has to clear that
  // dictionary as well.
  target.MakePersistent("gain", false);

  RemoveModelObjects(&target, &source);
  EXPECT_EQ(Identifiers(target.GetObjects()), Names{"other"});
  EXPECT_TRUE(Identifiers(target.GetPersistentObjects()).empty());
  // Both models write to this log, so an empty one shows that "absent", which the target never
  // held, was passed over without a message.
  EXPECT_TRUE(log.GetMessages().empty());
  // Removing again finds nothing of the source's and must leave "other" alone.
  RemoveModelObjects(&target, &source);
  EXPECT_EQ(Identifiers(target.GetObjects()), Names{"other"});
}

} // namespace
