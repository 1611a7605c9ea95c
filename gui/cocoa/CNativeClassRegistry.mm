#include "gui/cocoa/CNativeClassRegistry.h"

#include "foundation/Core/CAutoLock.h"

namespace Tessel::GUI {

CNativeClassRegistry& CNativeClassRegistry::GetInstance()
{
  static CNativeClassRegistry registry;
  return registry;
}

CNativeClassRegistry::CNativeClassRegistry() : m_classes(100) {}

CNativeClassRegistry::~CNativeClassRegistry()
{
  DisposeAll();
}

bool CNativeClassRegistry::Register(Class nativeClass)
{
  if (nativeClass == Nil)
    return false;
  objc_registerClassPair(nativeClass);
  Core::CAutoLock lock(&m_lock);
  m_classes.emplace(class_getName(nativeClass), nativeClass);
  return true;
}

void CNativeClassRegistry::DisposeAll()
{
  Core::CAutoLock lock(&m_lock);
  // GNU's run time leaves registered classes in place: disposing of them is
  // a formality kept for run times that can.
  for (auto& entry : m_classes)
    objc_disposeClassPair(entry.second);
  m_classes.clear();
}

Class CNativeClassRegistry::Find(const char* name)
{
  if (name == nullptr)
    return Nil;
  Core::CAutoLock lock(&m_lock);
  const auto found = m_classes.find(name);
  return found == m_classes.end() ? Nil : found->second;
}

} // namespace Tessel::GUI
