#pragma once

#include <atomic>

#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IAudioPluginModel.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TSingletonInstance.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/CMTEventProvider.h"
#include "foundation/System/CPolledMessageLoopThread.h"

namespace Tessel::Audio::Plugin {

class IAudioPluginModelServices;

// The plug-in's own model: an instance model read from the plug-in's model
// file, with the objects of a shared model file exposed in it; the data paths
// of the connection block name both files.
//
// Every load, unload, save and restore of the models runs on one message-loop
// thread shared by all plug-in instances, while the caller waits (at once when
// called on that thread), so that the models and the shared-model cache need
// no locks. The first plug-in model that needs the thread creates it; the last
// one destroyed deletes it. The models' timer proxies poll on the process's
// poll clock, which wakes the thread only for a tick with work. A shared
// model file is loaded once per path and shared, counted, by every instance
// that uses it.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
  using ThreadHolder = Core::TSingletonInstance<System::CPolledMessageLoopThread, System::CCriticalSection>;

  CAudioPluginModel();
  // Unloads what is still loaded and gives back the claim on the thread.
  ~CAudioPluginModel() override;
  CAudioPluginModel(const CAudioPluginModel&) = delete;
  CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;

  const SkinEngine::ISkinModel* GetModel() const override { return m_model; }
  SkinEngine::ISkinModel* GetModel() override { return m_model; }
  const SkinEngine::ISkinModel* GetSharedModel() const override { return m_sharedModel; }
  SkinEngine::ISkinModel* GetSharedModel() override { return m_sharedModel; }
  Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
  Core::IEventProvider& GetFlaggedStateChangedEvent() override { return m_flaggedStateChangedEvent; }

  // Writes the instance model's persistent state as an object keyed by the
  // model's identifier ("model" when it has none); nothing without an
  // instance model. Always true.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads what Serialize wrote; a missing state leaves the model as it is.
  // Always true.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // The model files named by the connection block's data paths; empty
  // without data paths.
  virtual void GetModelPath(Core::CCharString& path) const;
  virtual void GetSharedModelPath(Core::CCharString& path) const;

  // With a block: keeps a copy of it, loads the shared model unless one is
  // set, then (re)loads the instance model. A model whose file is missing, or
  // whose parse logs an error, stays unloaded. With null: forgets the block,
  // unloads the instance model, then releases the shared one.
  void SetConnections(const IPluginGUIConnections* connections);

  // The model language, handed over at run time by the layer that provides
  // it (not owned; it must outlive every load). Without it no model is loaded.
  static void SetModelServices(IAudioPluginModelServices* services);
  static IAudioPluginModelServices* GetModelServices();

private:
  using Method = void (CAudioPluginModel::*)();

  void LoadSharedModel();
  void ReloadModel();
  // Claims the thread, then runs the command there and waits.
  void RunOnThread(Core::ICommand* command, bool owned) const;
  void RunOnThread(Method method);
  System::CMessageLoopThread& GetThread() const;

  // On the message-loop thread.
  void DoLoadSharedModel();
  void DoLoadModel();
  void DoUnloadModel();
  void DoUnloadSharedModel();
  void DoSerialize(Serialization::IWriteDataStream& stream) const;
  void DoDeSerialize(const Serialization::IReadDataStream& stream);

  void NotifyStateChanged();
  void NotifyFlaggedStateChanged();

  // Owned; written on the message-loop thread, read from any thread.
  std::atomic<SkinEngine::ISkinModel*> m_model{nullptr};
  // Owned by the shared-model cache.
  std::atomic<SkinEngine::ISkinModel*> m_sharedModel{nullptr};
  CGUIConnections m_connections;
  // Claimed by Serialize as well, which is const.
  mutable ThreadHolder m_threadHolder;
  // The files of the last loads, kept after a failed load.
  Core::CCharString m_modelPath;
  Core::CCharString m_sharedModelPath;
  System::CMTEventProvider m_stateChangedEvent;
  Core::TCommand<CAudioPluginModel> m_stateChangedForwarder;
  System::CMTEventProvider m_flaggedStateChangedEvent;
  Core::TCommand<CAudioPluginModel> m_flaggedStateChangedForwarder;
};

} // namespace Tessel::Audio::Plugin
