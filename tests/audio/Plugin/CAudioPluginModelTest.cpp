/*
 * Covers the plug-in model where no skin model gets loaded: it must stay usable, save nothing and
 * leave the message-loop thread unstarted. The first test walks a table of reasons for having no
 * models and takes a model through connecting, saving, restoring and disconnecting for each. The
 * second follows the file paths as a connection block is attached and detached.
 */
#include <gtest/gtest.h>

#include "audio/Plugin/CAudioPluginModel.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/audio/Plugin/CAudioPluginModelFixtures.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using Serialization::CMemDataObject;

class CAudioPluginModelTest : public CAudioPluginModelTestBase
{
};

struct CNoModelCase
{
  const char* name;
  bool dataPaths;
  // Has an effect only when dataPaths is set.
  bool emptyPaths;
  bool filesExist;
  bool services;
};

// A plug-in without model files (or without the model language) runs without
// models and never starts the message-loop thread.
TEST_F(CAudioPluginModelTest, WithoutModelFilesNothingIsLoadedAndNoThreadIsCreated)
{
  const CNoModelCase cases[] = {
    {"no data paths", false, false, true, true},
    {"empty paths", true, true, true, true},
    {"missing files", true, false, false, true},
    {"no model language", true, false, true, false},
  };
  for (const CNoModelCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    if (c.filesExist)
      WriteModelFiles("instance", "shared");
    else
    {
      std::filesystem::remove(m_folder / "model.model");
      std::filesystem::remove(m_folder / "shared.model");
    }
    // Declared before the block and the model, so that it outlives both: the block is given its
    // address.
    CFakeDataPaths emptyPaths("", "");
    CGUIConnections block;
    if (c.dataPaths)
      block.SetDataPaths(c.emptyPaths ? &emptyPaths : m_paths.get());
    CAudioPluginModel::SetModelServices(c.services ? &m_services : nullptr);
    {
      // The inner scope destroys the model before the last checks, so that its destructor is
      // covered too.
      CAudioPluginModel model;
      model.SetConnections(&block);
      EXPECT_EQ(model.GetModel(), nullptr);
      EXPECT_EQ(model.GetSharedModel(), nullptr);

      CMemDataObject saved;
      EXPECT_TRUE(model.Serialize(saved));
      EXPECT_EQ(saved.GetValueCount(), 0);
      // A saved state that no loaded model can take is passed over and still counts as success.
      CMemDataObject restored;
      restored.WriteInt("model", 1);
      EXPECT_TRUE(model.DeSerialize(restored));

      model.SetConnections(&block);
      model.SetConnections(nullptr);
      EXPECT_EQ(ThreadHolder::GetInstance(), nullptr);
    }
    EXPECT_EQ(ThreadHolder::GetInstance(), nullptr);
    EXPECT_TRUE(m_services.TakeCalls().empty());
  }
}

TEST_F(CAudioPluginModelTest, PathsComeFromTheDataPathsOfTheBlock)
{
  CAudioPluginModel model;
  // Starts non-empty to show that the getter overwrites the string even when there is no path to
  // give.
  Core::CCharString path("stale");
  model.GetModelPath(path);
  EXPECT_STREQ(path, "");
  model.GetSharedModelPath(path);
  EXPECT_STREQ(path, "");

  // This test writes no model files: the paths are reported whether or not anything exists there.
  model.SetConnections(&m_block);
  model.GetModelPath(path);
  EXPECT_EQ(std::string(path), PathOf("model.model"));
  model.GetSharedModelPath(path);
  EXPECT_EQ(std::string(path), PathOf("shared.model"));

  model.SetConnections(nullptr);
  model.GetModelPath(path);
  EXPECT_STREQ(path, "");
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
