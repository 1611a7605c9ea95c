#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CLinkLoopFinder.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TIReturnCommand.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

// What the elements of one model text leave for its link phase (the end of
// MODEL): three lists of commands, each run in the order queued, the
// identifiers to make persistent and to expose (";"-joined entries in the
// order recorded), and the links noted for the warning about loops.
//
// It owns its commands until they have run or Clear deletes them unrun:
// every command is deleted exactly once.
//
// Threads: the thread that loads the model; nothing is locked.
class CSkinModelLinkQueue
{
public:
  using ILinkCommand = Core::TIReturnCommand<bool>;

  CSkinModelLinkQueue() = default;
  CSkinModelLinkQueue(const CSkinModelLinkQueue&) = delete;
  CSkinModelLinkQueue& operator=(const CSkinModelLinkQueue&) = delete;

  // Taken over; a null command is ignored.
  void QueuePreLinkCommand(ILinkCommand* command);
  void QueueCollectionCountCommand(Core::ICommand* command);
  void QueueLinkCommand(ILinkCommand* command);

  // An entry may hold several ";"-separated identifiers.
  void AddPersistentId(const char* id);
  void AddExposedId(const char* id);
  // Records id for persistence when "persistent" is "true", then for
  // exposure when "exposed" is "true" (exactly, letter case included).
  void RecordPersistenceAttributes(const char* id, const Containers::IConstNamedAttributes& attributes);
  // A link feeds the ";"-separated targets from the sources.
  void NoteLink(const Core::CCharString& from, const Core::CCharString& to);

  // The link phase's steps: each runs its list (a command may queue another
  // on the same list, which runs too), deletes the commands and empties the
  // list; false when a command failed.
  bool RunPreLinkCommands();
  void RunCollectionCountCommands();
  bool RunLinkCommands();
  const Core::CCharString& GetPersistentIds() const { return m_persistentIds; }
  const Core::CCharString& GetExposedIds() const { return m_exposedIds; }
  // Each loop of the links noted, its objects in the order first named.
  std::vector<std::vector<std::string>> FindLinkLoops() const { return m_linkLoops.FindLoops(); }

  // Deletes the commands unrun and empties the lists of identifiers
  // (releasing their buffers) and of links.
  void Clear();

private:
  std::vector<std::unique_ptr<ILinkCommand>> m_preLinkCommands;
  std::vector<std::unique_ptr<Core::ICommand>> m_collectionCountCommands;
  std::vector<std::unique_ptr<ILinkCommand>> m_linkCommands;
  Core::CCharString m_persistentIds;
  Core::CCharString m_exposedIds;
  CLinkLoopFinder m_linkLoops;
};

} // namespace Tessel::SkinEngine
