#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>

namespace Tessel::Core {

// The ordered listener list behind the event providers, for listener commands
// of type C (not owned).
//
// A notification walks the list, looking up the next entry only after the
// current listener has returned, so listeners added meanwhile run in the same
// notification and listeners removed before being reached do not run. Each
// entry carries a running flag: a notification that re-enters the list skips
// every entry still running further up the call chain. A running entry that
// is removed is only unhooked from its command and erased once its listener
// returns, so a listener may safely remove itself. Walking allocates nothing.
//
// Removing a command finds its entries through an index once the list is
// long (a source followed by thousands of links), so emptying a long list
// one command at a time is not quadratic; short lists, the usual case, are
// searched and carry no index.
template <typename C>
class TListenerList
{
public:
  // The length from which the entries are indexed by command.
  static constexpr std::size_t kIndexedFrom = 16;

  TListenerList() = default;
  TListenerList(const TListenerList&) = delete;
  TListenerList& operator=(const TListenerList&) = delete;

  void Add(C* command)
  {
    assert(command != nullptr);
    m_items.push_back(CItem{command, false});
    if (m_index != nullptr)
      m_index->emplace(command, std::prev(m_items.end()));
    else if (m_items.size() >= kIndexedFrom)
      BuildIndex();
  }

  void Remove(const C* command)
  {
    if (m_index == nullptr)
    {
      for (auto it = m_items.begin(); it != m_items.end();)
        it = Unhook(it, command);
      return;
    }
    const auto [first, last] = m_index->equal_range(command);
    for (auto entry = first; entry != last; ++entry)
      Unhook(entry->second, command);
    m_index->erase(first, last);
  }

  // Calls run(command) for every entry, as described above.
  template <typename F>
  void Walk(F&& run)
  {
    for (auto it = m_items.begin(); it != m_items.end();)
    {
      if (it->running)
      {
        ++it;
        continue;
      }
      it->running = true;
      run(*it->command);
      it->running = false;
      const auto next = std::next(it);
      if (it->command == nullptr)
        m_items.erase(it);
      it = next;
    }
  }

private:
  struct CItem
  {
    C* command;
    bool running;
  };
  using CItems = std::list<CItem>;

  // Erases the entry when it holds command (a running one is only unhooked,
  // for the walk running it to erase); the entry after it.
  typename CItems::iterator Unhook(typename CItems::iterator it, const C* command)
  {
    if (it->command != command)
      return std::next(it);
    if (it->running)
    {
      it->command = nullptr;
      return std::next(it);
    }
    return m_items.erase(it);
  }

  void BuildIndex()
  {
    m_index = std::make_unique<CIndex>();
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
      if (it->command != nullptr)
        m_index->emplace(it->command, it);
  }

  using CIndex = std::unordered_multimap<const C*, typename CItems::iterator>;

  CItems m_items;
  // Every entry still holding its command, once the list grew long; none
  // before: a widget carries dozens of mostly short lists, and an empty
  // hash table in each was most of their size.
  std::unique_ptr<CIndex> m_index;
};

} // namespace Tessel::Core
