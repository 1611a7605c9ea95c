#pragma once

// Stand-ins for what the plug-in core hands the editor, where the tests must
// see what the editor does with them: events that record who listens (and in
// which order listeners left), a history that counts its calls, a plug-in
// model over two such events.

#include <algorithm>
#include <string>
#include <vector>

#include "audio/Plugin/IAudioPluginModel.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Serialization/IHistoryManager.h"

namespace Tessel::Audio::Plugin::Testing {

// An event whose listeners can be read, and which writes "<name> left" into
// a shared log when a listener is removed.
class CRecordingEvent : public virtual Core::IEventProvider
{
public:
  explicit CRecordingEvent(std::string name = "", std::vector<std::string>* log = nullptr)
    : m_name(std::move(name)), m_log(log)
  {
  }

  void AddListener(Core::ICommand* command) override { listeners.push_back(command); }
  void AddListener(Core::ICommand& command) override { AddListener(&command); }
  void RemoveListener(Core::ICommand*& command, bool deleteCommand) override
  {
    RemoveListener(command);
    if (deleteCommand)
    {
      delete command;
      command = nullptr;
    }
  }
  void RemoveListener(Core::ICommand* command) override
  {
    const auto end = std::remove(listeners.begin(), listeners.end(), command);
    if (end != listeners.end() && m_log != nullptr)
      m_log->push_back(m_name + " left");
    listeners.erase(end, listeners.end());
  }
  void Notify()
  {
    const std::vector<Core::ICommand*> now = listeners;
    for (Core::ICommand* command : now)
      command->Execute();
  }
  bool Has(const Core::ICommand* command) const
  {
    return std::find(listeners.begin(), listeners.end(), command) != listeners.end();
  }

  std::vector<Core::ICommand*> listeners;

private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

// Counts what is asked of it; undo and redo are always possible.
class CFakeHistory : public virtual Serialization::IHistoryManager
{
public:
  bool CanRedo() const override { return true; }
  bool CanUndo() const override { return true; }
  void Redo() override { ++redos; }
  void Undo() override { ++undos; }
  void RecordState() override { ++records; }
  void UpdateCurrentState() override { ++updates; }
  void Clear() override {}
  Core::IEventProvider& GetCanRedoChangedEvent() override { return canRedoChanged; }
  Core::IEventProvider& GetCanUndoChangedEvent() override { return canUndoChanged; }

  int undos = 0;
  int redos = 0;
  int records = 0;
  int updates = 0;
  std::vector<std::string> log;
  CRecordingEvent canRedoChanged{"redo", &log};
  CRecordingEvent canUndoChanged{"undo", &log};
};

// A plug-in model without skin models.
class CFakePluginModel : public virtual IAudioPluginModel
{
public:
  const SkinEngine::ISkinModel* GetModel() const override { return nullptr; }
  SkinEngine::ISkinModel* GetModel() override { return nullptr; }
  const SkinEngine::ISkinModel* GetSharedModel() const override { return nullptr; }
  SkinEngine::ISkinModel* GetSharedModel() override { return nullptr; }
  Core::IEventProvider& GetStateChangedEvent() override { return stateChanged; }
  Core::IEventProvider& GetFlaggedStateChangedEvent() override { return flaggedStateChanged; }

  CRecordingEvent stateChanged;
  CRecordingEvent flaggedStateChanged;
};

} // namespace Tessel::Audio::Plugin::Testing
