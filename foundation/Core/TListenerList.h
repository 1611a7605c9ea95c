#pragma once

#include <cassert>
#include <iterator>
#include <list>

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
template <typename C>
class TListenerList
{
public:
  TListenerList() = default;
  TListenerList(const TListenerList&) = delete;
  TListenerList& operator=(const TListenerList&) = delete;

  void Add(C* command)
  {
    assert(command != nullptr);
    m_items.push_back(CItem{command, false});
  }

  void Remove(const C* command)
  {
    for (auto it = m_items.begin(); it != m_items.end();)
    {
      if (it->command != command)
        ++it;
      else if (it->running)
      {
        it->command = nullptr; // erased by the walk that is running it
        ++it;
      }
      else
        it = m_items.erase(it);
    }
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

  std::list<CItem> m_items;
};

} // namespace Tessel::Core
