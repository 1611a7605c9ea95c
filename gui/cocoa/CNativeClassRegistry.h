#pragma once

// Objective-C++ only.
#include <objc/runtime.h>

#include <string>
#include <unordered_map>

#include "foundation/System/CCriticalSection.h"

namespace Tessel::GUI {

// Every run-time class this module registers with the Objective-C run time,
// by name, so that each is disposed of once at process exit.
//
// Threads: any thread may register; the map is used under the lock only.
class CNativeClassRegistry
{
public:
  // The process's registry, made on first use and destroyed at exit.
  static CNativeClassRegistry& GetInstance();

  CNativeClassRegistry();
  ~CNativeClassRegistry();
  CNativeClassRegistry(const CNativeClassRegistry&) = delete;
  CNativeClassRegistry& operator=(const CNativeClassRegistry&) = delete;

  // Registers the class with the run time and keeps it; a name already kept
  // keeps its first class. False for nil.
  bool Register(Class nativeClass);
  // Disposes of every kept class and forgets them all.
  void DisposeAll();
  // The kept class of that name, nil when there is none.
  Class Find(const char* name);

private:
  System::CCriticalSection m_lock;
  std::unordered_map<std::string, Class> m_classes;
};

} // namespace Tessel::GUI
