#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "Tessel/SkinEngine/ParsePluginModel.h"
#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "datamodel/ICollection.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/Tessel/SkinEngine/PluginFixtures.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/support/TestPaths.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Audio::Plugin::CAudioPluginModel;
using Names = std::set<std::string>;

namespace {

// The model files that ship with the plug-in.
const std::string kShippedModels = std::string(TESSEL_SOURCE_DIR) + "/data/Model/";

// The plug-in's names a model holds (what the model text builds aside).
Names PluginNames(const ISkinModel& model)
{
  Names names;
  for (const std::string& id : Identifiers(model.GetObjects()))
    if (id.rfind("dsp.", 0) == 0 || id.rfind("midi.", 0) == 0)
      names.insert(id);
  return names;
}

int Errors(const CoreUtilities::CMemMessageLog& log)
{
  return log.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError);
}

// Each row loads one instance model file into a fresh model; the reference
// to "dsp.input0" stands for a file element naming it.
TEST(ParsePluginModelTest, PublishesWhatTheFileNamesThenParsesItOrSaysWhy)
{
  struct SCase
  {
    const char* name;
    const char* text; // null: no file at all
    const char* reference; // declared before the call, or null
    bool result;
    Names published; // the plug-in's names in the model afterwards
  };
  const SCase cases[] = {
    {"missing file", nullptr, "dsp.input0", false, {}},
    {"no reference", "<MODEL id=\"phaser\"/>", nullptr, true, {"midi.last_message"}},
    {"one published name", "<MODEL id=\"phaser\"/>", "dsp.input0", true, {"dsp.input0", "midi.last_message"}},
    // A COLLECTION without an id fails only in the parse pass.
    {"parse fails after the pre-parse", "<MODEL id=\"phaser\"><COLLECTION/></MODEL>", "dsp.input0", false,
     {"dsp.input0", "midi.last_message"}},
    {"not a model file", "<SKIN/>", "dsp.input0", false, {}},
  };
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.name);
    CSkinFolder folder;
    const std::string path = row.text != nullptr ? folder.Write("model.model", row.text) : folder.Path("model.model");
    SPlugin plugin;
    STickedModel instance;
    if (row.reference != nullptr)
      instance.model->GetExposure().DeclareReference(row.reference);
    CoreUtilities::CMemMessageLog log;
    EXPECT_EQ(ParsePluginModel(path.c_str(), instance.model.get(), &plugin.connections, &log, nullptr, nullptr,
                               nullptr),
              row.result);
    EXPECT_EQ(PluginNames(*instance.model), row.published);
    const std::vector<std::string> messages = Messages(log);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "I: Pre-Parsing the model...");
    EXPECT_EQ(messages.back(), row.result ? "I: Cleaning..." : "E: Fatal error: model parsing failed");
    EXPECT_EQ(Errors(log) == 0, row.result);
  }
}

// The shared model's exposed objects that the file names appear in the
// instance model as the shared model's id, "." and their name: the very
// objects, borrowed. Without a shared model the file still parses.
TEST(ParsePluginModelTest, SeesTheSharedModelsObjectsItNames)
{
  CSkinFolder folder;
  const std::string shared = folder.Write(
    "shared.model", "<MODEL id=\"shared\"><COLLECTION id=\"favourites\" exposed=\"true\"/>"
                    "<COLLECTION id=\"hidden\"/><COLLECTION id=\"unnamed\" exposed=\"true\"/></MODEL>");
  const std::string path = folder.Write("model.model", "<MODEL id=\"phaser\"/>");
  STickedModel sharedModel;
  CoreUtilities::CMemMessageLog sharedLog;
  ASSERT_TRUE(ParseModelFile(shared.c_str(), sharedModel.model.get(), &sharedLog));

  SPlugin plugin;
  for (const bool withShared : {true, false})
  {
    SCOPED_TRACE(withShared ? "shared model" : "no shared model");
    STickedModel instance;
    instance.model->GetExposure().DeclareReference("shared.favourites");
    instance.model->GetExposure().DeclareReference("shared.hidden");
    CoreUtilities::CMemMessageLog log;
    EXPECT_TRUE(ParsePluginModel(path.c_str(), instance.model.get(), &plugin.connections, &log, nullptr, nullptr,
                                 withShared ? sharedModel.model.get() : nullptr));
    EXPECT_EQ(Errors(log), 0);
    EXPECT_STREQ(instance.model->GetId(), "phaser");
    DataModel::IConstCollection* favourites =
      FindObjectById<DataModel::IConstCollection>(instance.model->GetObjects(), "shared.favourites", false);
    EXPECT_EQ(favourites != nullptr, withShared);
    if (withShared)
    {
      EXPECT_EQ(favourites,
                FindObjectById<DataModel::IConstCollection>(sharedModel.model->GetObjects(), "favourites", false));
    }
    EXPECT_EQ(instance.model->GetObjects().FindObject("shared.hidden"), nullptr) << "not exposed";
    EXPECT_EQ(instance.model->GetObjects().FindObject("shared.unnamed"), nullptr) << "not named by the file";
  }
}

// The files that ship load without an error at any stage, the instance model
// over the shared one, and the instance model has a state to save.
TEST(ParsePluginModelTest, ShippedModelFilesLoadWithoutAnError)
{
  STickedModel sharedModel;
  CoreUtilities::CMemMessageLog sharedLog;
  EXPECT_TRUE(ParseModelFile((kShippedModels + "shared.model").c_str(), sharedModel.model.get(), &sharedLog));
  EXPECT_EQ(Errors(sharedLog), 0) << ::testing::PrintToString(Messages(sharedLog));
  EXPECT_STREQ(sharedModel.model->GetId(), "shared");
  EXPECT_FALSE(Identifiers(sharedModel.model->GetExposedObjects()).empty());

  SPlugin plugin;
  STickedModel instance;
  CoreUtilities::CMemMessageLog log;
  instance.model->SetMessageLog(&log);
  EXPECT_TRUE(ParsePluginModel((kShippedModels + "model.model").c_str(), instance.model.get(), &plugin.connections,
                               &log, nullptr, nullptr, sharedModel.model.get()));
  EXPECT_EQ(Errors(log), 0) << ::testing::PrintToString(Messages(log));
  EXPECT_STREQ(instance.model->GetId(), "phaser");
  EXPECT_TRUE(instance.model->IsEnabled());
  EXPECT_FALSE(Identifiers(instance.model->GetPersistentObjects()).empty());
  Serialization::CMemDataObject state;
  EXPECT_TRUE(instance.model->Serialize(state));
}

// Data paths into one folder.
class CFolderPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  explicit CFolderPaths(const CSkinFolder& folder)
  {
    m_modelPath = folder.Path("model.model").c_str();
    m_sharedModelPath = folder.Path("shared.model").c_str();
  }
};

// The plug-in model with these services installed, as the plug-in module
// installs them, over a plug-in whose model files lie in a folder.
class CPluginModelServicesTest : public ::testing::Test
{
protected:
  CPluginModelServicesTest() : m_paths(m_folder)
  {
    CAudioPluginModel::SetModelServices(&m_services);
    m_plugin.connections.SetDataPaths(&m_paths);
  }
  ~CPluginModelServicesTest() override { CAudioPluginModel::SetModelServices(nullptr); }

  CSkinModelServices m_services;
  CSkinFolder m_folder;
  CFolderPaths m_paths;
  SPlugin m_plugin;
};

TEST_F(CPluginModelServicesTest, InstancesShareOneSharedModelAndKeepTheirOwn)
{
  m_folder.Write("shared.model", "<MODEL id=\"shared\"><COLLECTION id=\"favourites\" exposed=\"true\"/></MODEL>");
  m_folder.Write("model.model", "<MODEL id=\"phaser\"><COLLECTION id=\"stages\" count=\"4\" persistent=\"true\"/>"
                                "</MODEL>");
  auto first = std::make_unique<CAudioPluginModel>();
  auto second = std::make_unique<CAudioPluginModel>();
  first->SetConnections(&m_plugin.connections);
  second->SetConnections(&m_plugin.connections);
  ASSERT_NE(first->GetModel(), nullptr);
  ASSERT_NE(second->GetModel(), nullptr);
  EXPECT_NE(first->GetModel(), second->GetModel());
  ASSERT_NE(first->GetSharedModel(), nullptr);
  EXPECT_EQ(first->GetSharedModel(), second->GetSharedModel());
  EXPECT_STREQ(first->GetSharedModel()->GetId(), "shared");
  EXPECT_STREQ(first->GetModel()->GetId(), "phaser");
  // The plug-in's MIDI controller is published into each instance model.
  EXPECT_NE(first->GetModel()->GetObjects().FindObject("midi.last_message"), nullptr);

  // The state carries the instance model's persistent collection.
  Serialization::CMemDataObject saved;
  EXPECT_TRUE(first->Serialize(saved));
  Serialization::CMemDataObject restored;
  EXPECT_TRUE(second->DeSerialize(saved));
  EXPECT_TRUE(second->Serialize(restored));
  EXPECT_TRUE(first->GetModel()->IsEnabled());

  first.reset();
  ASSERT_NE(second->GetSharedModel(), nullptr);
  EXPECT_STREQ(second->GetSharedModel()->GetId(), "shared");
  second.reset();
}

// A shared model file with an error is not kept: each instance tries it
// again and loads its own model all the same, without the shared objects.
TEST_F(CPluginModelServicesTest, ABrokenSharedModelIsNotKept)
{
  m_folder.Write("shared.model", "<MODEL id=\"shared\"><COLLECTION/></MODEL>");
  m_folder.Write("model.model", "<MODEL id=\"phaser\"/>");
  for (int instance = 0; instance < 2; ++instance)
  {
    SCOPED_TRACE(instance);
    CAudioPluginModel model;
    model.SetConnections(&m_plugin.connections);
    EXPECT_EQ(model.GetSharedModel(), nullptr);
    ASSERT_NE(model.GetModel(), nullptr);
    EXPECT_STREQ(model.GetModel()->GetId(), "phaser");
  }
}

// An instance model whose file fails, in either pass, is not kept.
TEST_F(CPluginModelServicesTest, AnInstanceModelThatFailsIsNotKept)
{
  for (const char* text : {"<MODEL id=\"phaser\"><COLLECTION/></MODEL>", "<MODEL id=\"phaser\">", "<SKIN/>"})
  {
    SCOPED_TRACE(text);
    m_folder.Write("model.model", text);
    CAudioPluginModel model;
    model.SetConnections(&m_plugin.connections);
    EXPECT_EQ(model.GetModel(), nullptr);
  }
}

} // namespace
