#pragma once

#include "Tessel/SkinEngine/ISkinModel.h"

namespace Tessel::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Tessel::System

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

// The registry of a model's named objects. Declared so far with only what the
// plug-in model's loaders need of it.
class CSkinModel : public virtual ISkinModel
{
public:
  // The timers of the model's objects run on the provider and its objects
  // live on the invoker's thread (neither owned). Lookup and parse errors go
  // to the log, which may be null.
  CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
             CoreUtilities::CMemMessageLog* log);
  ~CSkinModel() override;
  CSkinModel(const CSkinModel&) = delete;
  CSkinModel& operator=(const CSkinModel&) = delete;

  // Where lookup and parse errors go from now on; null for nowhere.
  void SetMessageLog(CoreUtilities::CMemMessageLog* log);

  const char* GetId() const override;
  Core::IEventProvider& GetStateChangedEvent() override;
  Core::IEventProvider& GetFlaggedStateChangedEvent() override;
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
};

} // namespace Tessel::SkinEngine
