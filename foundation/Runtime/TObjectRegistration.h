#pragma once

#include <type_traits>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectFactory.h"

namespace Tessel::Runtime {

// Registers class C with the process-wide registry: as itself and, when I
// differs from C, as its interface I. The class's own source file defines one
// static instance:
//
//   static const Tessel::Runtime::TObjectRegistration<CConstant, IConstant> s_registration;
//
// so the factories are filed when the library holding that file loads,
// whether or not anything refers to the file, and withdrawn when it unloads
// (or at exit), before its code goes. GUIDs are compile-time constants and
// the registry is created on first use, so the order of static initialisers
// does not matter. Only the first instance of a registration registers;
// later ones (in other files, or at run time) do nothing.
template <class C, class I = C>
class TObjectRegistration
{
public:
  TObjectRegistration() { GetResults(); }

  // Whether the factory was filed: false when another factory already held
  // the pair (two classes claiming one GUID).
  static bool IsRegisteredAsItself() { return GetResults().asItself; }
  static bool IsRegisteredAsInterface()
  {
    static_assert(!std::is_same_v<C, I>, "this class registers as itself only");
    return GetResults().asInterface;
  }

private:
  // What one library filed, withdrawn by its destructor. A function-local
  // static of the library's own copy of this template, so destroyed when the
  // library is unloaded or at exit; the registry and the factories were
  // complete before it was, so they outlive it.
  struct SResults
  {
    SResults()
    {
      asItself = RegisterObjectFactory(TObjectFactory<C>::GetClassGUID(), TObjectFactory<C>::GetClassGUID(),
                                       &TObjectFactory<C>::GetInstance());
      if constexpr (!std::is_same_v<C, I>)
        asInterface = RegisterObjectFactory(TObjectFactory<C, I>::GetClassGUID(),
                                            TObjectFactory<C, I>::GetInterfaceGUID(),
                                            &TObjectFactory<C, I>::GetInstance());
    }
    ~SResults()
    {
      // Only what it filed itself: a pair another factory holds stays.
      if (asItself)
        UnregisterObjectFactory(TObjectFactory<C>::GetClassGUID(), TObjectFactory<C>::GetClassGUID(),
                                &TObjectFactory<C>::GetInstance());
      if constexpr (!std::is_same_v<C, I>)
        if (asInterface)
          UnregisterObjectFactory(TObjectFactory<C, I>::GetClassGUID(), TObjectFactory<C, I>::GetInterfaceGUID(),
                                  &TObjectFactory<C, I>::GetInstance());
    }
    SResults(const SResults&) = delete;
    SResults& operator=(const SResults&) = delete;

    bool asItself = false;
    bool asInterface = false;
  };

  static const SResults& GetResults()
  {
    static const SResults s_results;
    return s_results;
  }
};

} // namespace Tessel::Runtime
