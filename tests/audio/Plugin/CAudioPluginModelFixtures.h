#pragma once

// Fixtures of the plug-in model tests: a double of the model language whose
// models take their identifier from the model file ("error" makes the parse
// log an error), data paths into a temporary folder, and a test base that
// installs the double and checks that nothing outlives a test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Tessel/SkinEngine/ISkinModel.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/IAudioPluginModelServices.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"
#include "tests/foundation/Core/CCountingEventProvider.h"

namespace Tessel::Audio::Plugin::Testing {

using ThreadHolder = CAudioPluginModel::ThreadHolder;
using Tessel::Testing::CCountingEventProvider;

// A skin model that lives on the thread that created it: every operation
// checks that it runs there. Its state is one int, "value".
class CFakeSkinModel : public virtual SkinEngine::ISkinModel
{
public:
  explicit CFakeSkinModel(std::atomic<int>& live) : m_live(live) { ++m_live; }
  ~CFakeSkinModel() override
  {
    CheckThread();
    // A listener left behind would be a dangling command.
    EXPECT_EQ(stateChanged.GetListenerCount(), 0);
    EXPECT_EQ(flaggedStateChanged.GetListenerCount(), 0);
    --m_live;
  }

  const char* GetId() const override { return id.c_str(); }
  Core::IEventProvider& GetStateChangedEvent() override
  {
    CheckThread();
    return stateChanged;
  }
  Core::IEventProvider& GetFlaggedStateChangedEvent() override
  {
    CheckThread();
    return flaggedStateChanged;
  }
  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    CheckThread();
    return stream.WriteInt("value", value);
  }
  // Applies a value only when it finds one.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    CheckThread();
    return stream.ReadInt("value", value);
  }

  void CheckThread() const { EXPECT_EQ(std::this_thread::get_id(), m_thread); }

  std::string id;
  int value = 0;
  CoreUtilities::CMemMessageLog* log = nullptr;
  CCountingEventProvider stateChanged;
  CCountingEventProvider flaggedStateChanged;
  // The plug-in model's two commands, as a published plug-in object keeps
  // them.
  Core::ICommand* publishedStateCommand = nullptr;
  Core::ICommand* publishedFlaggedStateCommand = nullptr;

private:
  std::atomic<int>& m_live;
  const std::thread::id m_thread = std::this_thread::get_id();
};

// The model language as the plug-in model sees it. Records every call, in
// order, as text; checks that each one runs on the models' message-loop
// thread and never on the test's own thread.
class CFakeModelServices : public virtual IAudioPluginModelServices
{
public:
  SkinEngine::ISkinModel* CreateModel(System::ITimerProvider& timerProvider,
                                      System::IThreadInvoker& threadInvoker) override
  {
    CheckThread();
    System::CMessageLoopThread* thread = ThreadHolder::GetInstance();
    EXPECT_EQ(&threadInvoker, static_cast<System::IThreadInvoker*>(thread));
    if (thread != nullptr)
    {
      EXPECT_EQ(&timerProvider, static_cast<System::ITimerProvider*>(&thread->GetTimerSerializer()));
    }
    Record("CreateModel");
    ++created;
    return new CFakeSkinModel(live);
  }

  void SetMessageLog(SkinEngine::ISkinModel& model, CoreUtilities::CMemMessageLog* log) override
  {
    CheckThread();
    Record(log != nullptr ? "SetMessageLog(log)" : "SetMessageLog(null)");
    Fake(model).log = log;
  }

  bool ParseModelFile(const char* path, SkinEngine::ISkinModel& model, CoreUtilities::CMemMessageLog& log) override
  {
    CheckThread();
    Record("ParseModelFile(" + FileName(path) + ")");
    return Parse(path, Fake(model), log);
  }

  bool ParsePluginModel(const char* path, SkinEngine::ISkinModel& model, const IPluginGUIConnections& connections,
                        CoreUtilities::CMemMessageLog& log, Core::ICommand& stateChangedCommand,
                        Core::ICommand& flaggedStateChangedCommand, SkinEngine::ISkinModel* sharedModel) override
  {
    CheckThread();
    Record("ParsePluginModel(" + FileName(path) + ", " +
           (sharedModel != nullptr ? "shared " + std::string(sharedModel->GetId()) : std::string("no shared")) + ")");
    connectionsSeen = &connections;
    dataPathsSeen = connections.GetDataPaths();
    CFakeSkinModel& fake = Fake(model);
    fake.publishedStateCommand = &stateChangedCommand;
    fake.publishedFlaggedStateCommand = &flaggedStateChangedCommand;
    return Parse(path, fake, log);
  }

  // Calls since the last TakeCalls.
  std::vector<std::string> TakeCalls()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
  }

  std::atomic<int> live{0};
  std::atomic<int> created{0};
  std::atomic<std::thread::id> lastThread{};
  const IPluginGUIConnections* connectionsSeen = nullptr;
  const IAudioPluginDataPath* dataPathsSeen = nullptr;

private:
  static CFakeSkinModel& Fake(SkinEngine::ISkinModel& model) { return dynamic_cast<CFakeSkinModel&>(model); }

  static std::string FileName(const char* path) { return std::filesystem::path(path).filename().string(); }

  // The file's text is the model's identifier; "error" makes the parse log
  // an error.
  static bool Parse(const char* path, CFakeSkinModel& model, CoreUtilities::CMemMessageLog& log)
  {
    EXPECT_EQ(model.log, &log) << "the log is set on the model for the parse";
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text == "error")
    {
      log.Log(CoreUtilities::CMemMessageLog::kError, "Fatal error: model parsing failed", 0);
      return false;
    }
    model.id = text;
    return true;
  }

  void CheckThread()
  {
    EXPECT_NE(std::this_thread::get_id(), m_testThread);
    lastThread = std::this_thread::get_id();
  }

  void Record(std::string call)
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(call));
  }

  const std::thread::id m_testThread = std::this_thread::get_id();
  std::mutex m_mutex;
  std::vector<std::string> m_calls;
};

class CFakeDataPaths : public virtual IAudioPluginDataPath
{
public:
  CFakeDataPaths(std::string modelPath, std::string sharedModelPath)
    : m_modelPath(std::move(modelPath)), m_sharedModelPath(std::move(sharedModelPath))
  {
  }

  const char* GetModelPath() const override { return m_modelPath.c_str(); }
  const char* GetSharedModelPath() const override { return m_sharedModelPath.c_str(); }
  const char* GetManualPath() const override { return ""; }
  const char* GetGlobalSettingsPath() const override { return ""; }
  const char* GetDefaultSkinPath() const override { return ""; }
  const char* GetFactoryPresetsPath() const override { return ""; }

private:
  std::string m_modelPath;
  std::string m_sharedModelPath;
};

// Installs the model-language double for one test and a folder for its model
// files; at the end, no model may be alive and the thread must be gone.
class CAudioPluginModelTestBase : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = ::testing::TempDir() + "pluginmodelXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    m_paths = std::make_unique<CFakeDataPaths>(PathOf("model.model"), PathOf("shared.model"));
    m_block.SetDataPaths(m_paths.get());
    CAudioPluginModel::SetModelServices(&m_services);
  }

  void TearDown() override
  {
    CAudioPluginModel::SetModelServices(nullptr);
    EXPECT_EQ(m_services.live, 0);
    EXPECT_EQ(ThreadHolder::GetInstance(), nullptr);
    std::filesystem::remove_all(m_folder);
  }

  std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

  void WriteFile(const std::string& name, const std::string& text) const
  {
    std::ofstream file(PathOf(name), std::ios::trunc);
    file << text;
  }

  // Writes both model files.
  void WriteModelFiles(const std::string& modelText, const std::string& sharedText) const
  {
    WriteFile("model.model", modelText);
    WriteFile("shared.model", sharedText);
  }

  static CFakeSkinModel* FakeOf(SkinEngine::ISkinModel* model) { return dynamic_cast<CFakeSkinModel*>(model); }

  std::filesystem::path m_folder;
  std::unique_ptr<CFakeDataPaths> m_paths;
  CGUIConnections m_block;
  CFakeModelServices m_services;
};

} // namespace Tessel::Audio::Plugin::Testing
