/*
 * Holds the work that has to wait until the model's objects exist: three lists of commands, the
 * ids marked persistent or exposed, and the links noted for loop detection. Element handlers fill
 * it during the parse, and each Run method executes its own list in the order of queueing and
 * empties it. The queue owns its commands and deletes each one right after running it.
 */
#include "Tessel/SkinEngine/CSkinModelLinkQueue.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/CCharStringTokenizer.h"

namespace Tessel::SkinEngine {

namespace {

// Builds a list such as "a;b": the separator goes in only before a further id, and an id added
// twice is listed twice.
void AppendId(Core::CCharString& list, const char* id)
{
  if (list.GetLength() > 0)
    list.Append(";");
  list.Append(id);
}

template <typename Command>
bool RunAll(std::vector<std::unique_ptr<Command>>& commands)
{
  bool result = true;
  // By index: a command may queue another one, which then runs too.
  for (std::size_t i = 0; i < commands.size(); ++i)
  {
    // Moved out before it runs, because a command that queues another one can make the vector
    // reallocate, and a reference to the element would then dangle.
    std::unique_ptr<Command> command = std::move(commands[i]);
    // Plain commands report no result, so only link commands can turn the result false. A failure
    // does not stop the commands after it.
    if constexpr (std::is_same_v<Command, Core::ICommand>)
      command->Execute();
    else if (!command->Execute())
      result = false;
  }
  commands.clear();
  return result;
}

// The reverse of AppendId: "a;b" gives the two ids a and b.
std::vector<std::string> Ids(const Core::CCharString& list)
{
  std::vector<std::string> result;
  Core::CCharStringTokenizer tokens(list, ';');
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    result.emplace_back(tokens.GetToken());
  return result;
}

} // namespace

void CSkinModelLinkQueue::QueuePreLinkCommand(ILinkCommand* command)
{
  // The queue takes ownership of the pointer; null is ignored, so RunAll never meets an empty
  // entry.
  if (command != nullptr)
    m_preLinkCommands.emplace_back(command);
}

void CSkinModelLinkQueue::QueueCollectionCountCommand(Core::ICommand* command)
{
  if (command != nullptr)
    m_collectionCountCommands.emplace_back(command);
}

void CSkinModelLinkQueue::QueueLinkCommand(ILinkCommand* command)
{
  if (command != nullptr)
    m_linkCommands.emplace_back(command);
}

void CSkinModelLinkQueue::AddPersistentId(const char* id)
{
  AppendId(m_persistentIds, id);
}

void CSkinModelLinkQueue::AddExposedId(const char* id)
{
  AppendId(m_exposedIds, id);
}

void CSkinModelLinkQueue::RecordPersistenceAttributes(const char* id,
                                                      const Containers::IConstNamedAttributes& attributes)
{
  if (Containers::IsAttributeEqual(attributes, "persistent", "true"))
    AppendId(m_persistentIds, id);
  if (Containers::IsAttributeEqual(attributes, "exposed", "true"))
    AppendId(m_exposedIds, id);
}

void CSkinModelLinkQueue::NoteLink(const Core::CCharString& from, const Core::CCharString& to)
{
  // Either end may name several objects separated by semicolons, so both are split before the loop
  // check sees them.
  m_linkLoops.AddLink(Ids(from), Ids(to));
}

bool CSkinModelLinkQueue::RunPreLinkCommands()
{
  return RunAll(m_preLinkCommands);
}

void CSkinModelLinkQueue::RunCollectionCountCommands()
{
  RunAll(m_collectionCountCommands);
}

bool CSkinModelLinkQueue::RunLinkCommands()
{
  return RunAll(m_linkCommands);
}

// Commands still waiting are deleted without being run.
void CSkinModelLinkQueue::Clear()
{
  m_persistentIds.Clear(true);
  m_exposedIds.Clear(true);
  m_preLinkCommands.clear();
  m_collectionCountCommands.clear();
  m_linkCommands.clear();
  m_linkLoops.Clear();
}

} // namespace Tessel::SkinEngine
