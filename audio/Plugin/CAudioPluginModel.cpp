/*
 * Loads, shares, saves and unloads the skin models of a plug-in instance. The entry points wrap
 * their work in commands, which RunOnThread hands to one message-loop thread and waits for; the Do
 * methods run there and work on the models and the shared cache. SetConnections drives the
 * loading, shared model first, and unloading goes the opposite way. Changes in either model reach
 * this object's own events through two forwarder commands.
 */
#include "audio/Plugin/CAudioPluginModel.h"

#include <cstdio>
#include <unordered_map>

#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/IAudioPluginModelServices.h"
#include "audio/Plugin/ISkinModel.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"
#include "foundation/Core/TConstArgCommand.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Audio::Plugin {

using CoreUtilities::CMemMessageLog;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;
using SkinEngine::ISkinModel;

namespace {

// Atomic because CanLoad reads it on the calling thread and the load methods read it on the
// message-loop thread.
std::atomic<IAudioPluginModelServices*> s_services{nullptr};

struct CSharedModelEntry
{
  ISkinModel* model; // owned
  // Instances now using the model; at 0 the model and its entry are removed.
  int count;
};

using SharedModelCache = std::unordered_map<Core::CCharString, CSharedModelEntry, CoreUtilities::CCharStringHash,
                                            CoreUtilities::CCharStringEquals>;

// The errors and warnings a model file gave, on stderr after the file's
// path, what closed the parse last: the log goes with the load, and the one
// who can mend the file is the user who runs the host.
void ReportProblems(const Core::CCharString& path, const CMemMessageLog& log)
{
  for (const CMemMessageLog::CReportLine& line : log.GetReportLines(true, true, false))
    std::fprintf(stderr, "Model %s: %s\n", path.GetString(), line.text.GetString());
}

// The shared models by file path. Touched only on the message-loop thread.
SharedModelCache s_sharedModels(100);

// Checked on the calling thread, so that an empty path, a missing file or absent services cost
// neither a command nor a claim on the thread.
bool CanLoad(const Core::CCharString& path)
{
  return path.GetLength() > 0 && CoreUtilities::CFilePath::Exists(path) && s_services.load() != nullptr;
}

// Saving and restoring both take their key from here and so agree on it. A state saved under one
// identifier is not found once the model's identifier changes.
const char* GetStateKey(const ISkinModel& model)
{
  const char* id = model.GetId();
  return id == nullptr || *id == 0 ? "model" : id;
}

} // namespace

CAudioPluginModel::CAudioPluginModel()
  : m_stateChangedForwarder(this, &CAudioPluginModel::NotifyStateChanged),
    m_flaggedStateChangedForwarder(this, &CAudioPluginModel::NotifyFlaggedStateChanged)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
  // The instance model goes first because it may use objects of the shared one. RunOnThread waits
  // for each unload, which takes the forwarders off the model's listener lists while these members
  // still exist.
  if (m_model != nullptr)
    RunOnThread(&CAudioPluginModel::DoUnloadModel);
  if (m_sharedModel != nullptr)
    RunOnThread(&CAudioPluginModel::DoUnloadSharedModel);
}

void CAudioPluginModel::SetModelServices(IAudioPluginModelServices* services)
{
  s_services = services;
}

IAudioPluginModelServices* CAudioPluginModel::GetModelServices()
{
  return s_services;
}

void CAudioPluginModel::GetModelPath(Core::CCharString& path) const
{
  path = "";
  if (const IAudioPluginDataPath* paths = m_connections.GetDataPaths())
    path = paths->GetModelPath();
}

void CAudioPluginModel::GetSharedModelPath(Core::CCharString& path) const
{
  path = "";
  if (const IAudioPluginDataPath* paths = m_connections.GetDataPaths())
    path = paths->GetSharedModelPath();
}

void CAudioPluginModel::SetConnections(const IPluginGUIConnections* connections)
{
  if (connections != nullptr)
  {
    // The copy comes first: both path getters, and later the parse of the instance model, read the
    // connections from this member.
    m_connections.CopyFrom(*connections);
    // The instance model may use the shared model's objects.
    LoadSharedModel();
    ReloadModel();
    return;
  }
  m_connections.Clear();
  if (m_model != nullptr)
    RunOnThread(&CAudioPluginModel::DoUnloadModel);
  if (m_sharedModel != nullptr)
    RunOnThread(&CAudioPluginModel::DoUnloadSharedModel);
}

bool CAudioPluginModel::Serialize(IWriteDataStream& stream) const
{
  if (m_model != nullptr)
  {
    using Command = Core::TConstArgCommand<CAudioPluginModel, IWriteDataStream&>;
    // The command lives on this stack frame and refers to the caller's stream. That works only
    // because RunOnThread returns after the command has run; the false below tells it not to
    // delete the command.
    Core::TArgCommandWrapper<Command> command(Command(this, &CAudioPluginModel::DoSerialize), stream);
    RunOnThread(&command, false);
  }
  return true;
}

bool CAudioPluginModel::DeSerialize(const IReadDataStream& stream)
{
  if (m_model != nullptr)
  {
    using Command = Core::TArgCommand<CAudioPluginModel, const IReadDataStream&>;
    Core::TArgCommandWrapper<Command> command(Command(this, &CAudioPluginModel::DoDeSerialize), stream);
    RunOnThread(&command, false);
  }
  return true;
}

void CAudioPluginModel::LoadSharedModel()
{
  // A loaded shared model is kept even when new connections name another file. Only SetConnections
  // with null, or the destructor, releases it.
  if (m_sharedModel != nullptr)
    return;
  Core::CCharString path;
  GetSharedModelPath(path);
  if (CanLoad(path))
    RunOnThread(&CAudioPluginModel::DoLoadSharedModel);
}

void CAudioPluginModel::ReloadModel()
{
  // The old model goes before the new path is checked, so a reload whose file is missing ends
  // without an instance model.
  if (m_model != nullptr)
    RunOnThread(&CAudioPluginModel::DoUnloadModel);
  Core::CCharString path;
  GetModelPath(path);
  if (CanLoad(path))
    RunOnThread(&CAudioPluginModel::DoLoadModel);
}

// An owned command must come from new: it is deleted here when the thread does not run, and
// otherwise its ownership is passed on with the flag. Callers get no result, so a command that was
// dropped shows only in the models being unchanged.
void CAudioPluginModel::RunOnThread(Core::ICommand* command, bool owned) const
{
  System::CPolledMessageLoopThread* thread = m_threadHolder.Acquire();
  if (thread == nullptr || !thread->IsRunning())
  {
    // A loop whose thread could not be created would keep the caller waiting
    // for ever; the models then stay as they are.
    if (owned)
      delete command;
    return;
  }
  thread->InvokeAndWait(command, owned);
}

void CAudioPluginModel::RunOnThread(Method method)
{
  RunOnThread(new Core::TCommand<CAudioPluginModel>(this, method), true);
}

System::CMessageLoopThread& CAudioPluginModel::GetThread() const
{
  // This model holds a claim while any of its commands runs.
  return *ThreadHolder::GetInstance();
}

void CAudioPluginModel::DoLoadSharedModel()
{
  IAudioPluginModelServices* services = s_services;
  if (services == nullptr)
    return;
  // Kept in a member because it is also the cache key: DoUnloadSharedModel finds the entry by it,
  // whatever the connections name by then.
  GetSharedModelPath(m_sharedModelPath);
  const SharedModelCache::iterator found = s_sharedModels.find(m_sharedModelPath);
  if (found != s_sharedModels.end())
  {
    // When two instances name one file, the first parses it and stores a count of 1 and the second
    // raises it to 2. Their unloads bring it to 1 and then 0, and the second unload deletes the
    // model.
    ++found->second.count;
    m_sharedModel = found->second.model;
  }
  else
  {
    System::CMessageLoopThread& thread = GetThread();
    ISkinModel* model = services->CreateModel(thread.GetTimerSerializer(), thread);
    if (model == nullptr)
      return;
    CMemMessageLog log;
    services->SetMessageLog(*model, &log);
    services->ParseModelFile(m_sharedModelPath, *model, log);
    thread.GetTimerSerializer().ResetCounters();
    ReportProblems(m_sharedModelPath, log);
    // Only errors reject the model; after mere warnings it is reported on and still used.
    if (log.GetMessagesCountOfType(CMemMessageLog::kError) > 0)
    {
      // Not cached: the next instance tries the file again.
      delete model;
      return;
    }
    // The log is a local object, so a model that lives on must let go of it before this method
    // returns.
    services->SetMessageLog(*model, nullptr);
    s_sharedModels.emplace(m_sharedModelPath, CSharedModelEntry{model, 1});
    m_sharedModel = model;
  }
  ISkinModel* model = m_sharedModel;
  // Reached for a cached model as well as a new one: each instance adds its own forwarders, so one
  // shared model notifies all its users.
  model->GetStateChangedEvent().AddListener(m_stateChangedForwarder);
  model->GetFlaggedStateChangedEvent().AddListener(m_flaggedStateChangedForwarder);
}

void CAudioPluginModel::DoLoadModel()
{
  IAudioPluginModelServices* services = s_services;
  if (services == nullptr)
    return;
  System::CMessageLoopThread& thread = GetThread();
  ISkinModel* model = services->CreateModel(thread.GetTimerSerializer(), thread);
  if (model == nullptr)
    return;
  // Set before the parse, so GetModel already returns the new model while its file is being read.
  m_model = model;
  GetModelPath(m_modelPath);
  CMemMessageLog log;
  services->SetMessageLog(*model, &log);
  services->ParsePluginModel(m_modelPath, *model, m_connections, log, m_stateChangedForwarder,
                             m_flaggedStateChangedForwarder, m_sharedModel);
  thread.GetTimerSerializer().ResetCounters();
  ReportProblems(m_modelPath, log);
  if (log.GetMessagesCountOfType(CMemMessageLog::kError) > 0)
  {
    // Cleared before the delete, so that GetModel stops returning the pointer before the object
    // goes.
    m_model = nullptr;
    delete model;
    return;
  }
  model->GetFlaggedStateChangedEvent().AddListener(m_flaggedStateChangedForwarder);
  model->GetStateChangedEvent().AddListener(m_stateChangedForwarder);
  services->SetMessageLog(*model, nullptr);
}

void CAudioPluginModel::DoUnloadModel()
{
  if (ISkinModel* model = m_model)
  {
    model->GetStateChangedEvent().RemoveListener(&m_stateChangedForwarder);
    model->GetFlaggedStateChangedEvent().RemoveListener(&m_flaggedStateChangedForwarder);
    m_model = nullptr;
    delete model;
  }
  m_modelPath.Clear(true);
}

void CAudioPluginModel::DoUnloadSharedModel()
{
  if (ISkinModel* model = m_sharedModel)
  {
    model->GetStateChangedEvent().RemoveListener(&m_stateChangedForwarder);
    model->GetFlaggedStateChangedEvent().RemoveListener(&m_flaggedStateChangedForwarder);
  }
  m_sharedModel = nullptr;
  const SharedModelCache::iterator found = s_sharedModels.find(m_sharedModelPath);
  if (found != s_sharedModels.end())
  {
    if (--found->second.count == 0)
    {
      // The model is deleted before its entry is erased, since the pointer is read from that
      // entry.
      delete found->second.model;
      s_sharedModels.erase(found);
    }
  }
  m_sharedModelPath.Clear(true);
}

void CAudioPluginModel::DoSerialize(IWriteDataStream& stream) const
{
  // The result is not passed on: the plug-in state is saved whatever the
  // model writes.
  if (const ISkinModel* model = m_model)
    stream.WriteObject(GetStateKey(*model), *model);
}

void CAudioPluginModel::DoDeSerialize(const IReadDataStream& stream)
{
  // The check in DeSerialize was made before the wait for this thread, so it is repeated here.
  ISkinModel* model = m_model;
  if (model == nullptr)
    return;
  if (!stream.ReadObject(GetStateKey(*model), *model))
  {
    // The model applies a state only when it finds one, so it stays as it is.
    Serialization::CMemDataObject empty;
    model->DeSerialize(empty);
  }
}

// Runs as the command of m_stateChangedForwarder, which listens to both models; a listener of this
// event is not told which of them changed.
void CAudioPluginModel::NotifyStateChanged()
{
  m_stateChangedEvent.Notify();
}

void CAudioPluginModel::NotifyFlaggedStateChanged()
{
  m_flaggedStateChangedEvent.Notify();
}

} // namespace Tessel::Audio::Plugin
