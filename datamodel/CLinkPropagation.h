#pragma once

namespace Tessel::DataModel {

// The chain of value changes that links are passing on, on one thread: a
// link that hears a source's value change marks that source for as long as
// it acts on the change, marks each target while it writes it, and writes
// nothing into an object that a link further up the call chain has marked.
// A change thus travels once along every path of links and is never fed
// back into where it came from, so any loop of links settles after one pass
// of each link instead of re-running (and, for growing values such as joined
// strings, growing) without end.
//
// Objects are compared by their identity (the address of the whole object,
// whatever interface a link sees it through), so loops that mix kinds of
// links are caught too. Nothing allocates: each mark lives on the stack of
// the link that makes it. Links run off the audio thread.
class CLinkPropagation
{
public:
  // Marks the change of object (any interface of it; null marks nothing)
  // until the scope ends.
  template <typename X>
  explicit CLinkPropagation(const X* object) : m_identity(Identity(object))
  {
    Enter();
  }
  CLinkPropagation(const CLinkPropagation&) = delete;
  CLinkPropagation& operator=(const CLinkPropagation&) = delete;
  ~CLinkPropagation();

  // Whether writing target now would feed back a change that a link further
  // up this thread's call chain is passing on. changed is the source whose
  // change the asking link is acting on (null for none): the link's own
  // mark of it, the innermost, does not count, so a link may write the very
  // source that changed.
  template <typename X, typename Y = X>
  static bool IsFedBack(const X* target, const Y* changed = nullptr)
  {
    return IsMarkedOutside(Identity(target), Identity(changed));
  }

private:
  void Enter();

  template <typename X>
  static const void* Identity(const X* object)
  {
    return object != nullptr ? dynamic_cast<const void*>(object) : nullptr;
  }
  static bool IsMarkedOutside(const void* target, const void* changed);

  const void* m_identity;
  const CLinkPropagation* m_outer = nullptr;
};

} // namespace Tessel::DataModel
