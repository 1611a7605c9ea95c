#include "gui/cocoa/OSXRuntime.h"

#import <Foundation/Foundation.h>

#include <cstring>
#include <mutex>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCodeModule.h"
#include "gui/cocoa/CNativeClassRegistry.h"

namespace Tessel::GUI::OSXRuntime {

namespace {

const Core::CCharString& ModulePrefix()
{
  static const Core::CCharString prefix = [] {
    Core::CCharString text;
    text.Reserve(50, false);
    text.Format("%p_", CoreUtilities::CCodeModule::GetModuleOf(nullptr).GetBaseAddress());
    return text;
  }();
  return prefix;
}

unsigned char PointerAlignmentExponent()
{
  unsigned char exponent = 0;
  while ((std::size_t(1) << exponent) < alignof(void*))
    ++exponent;
  return exponent;
}

} // namespace

bool RegisterClass(Class nativeClass)
{
  return CNativeClassRegistry::GetInstance().Register(nativeClass);
}

id CheckedCast(id object, Class nativeClass)
{
  if (object == nil || nativeClass == Nil)
    return nil;
  return [object isKindOfClass:nativeClass] ? object : nil;
}

Class SetClass(id object, Class nativeClass)
{
  return object == nil ? Nil : object_setClass(object, nativeClass);
}

Class GetClass(const char* name)
{
  return name == nullptr ? Nil : objc_getClass(name);
}

const char* GetClassName(Class nativeClass)
{
  return class_getName(nativeClass);
}

Class AllocateClass(const char* name, const char* superclassName)
{
  if (name == nullptr)
    return Nil;
  Class superclass = superclassName != nullptr ? objc_getClass(superclassName) : [NSObject class];
  if (superclass == Nil)
    return Nil;
  return objc_allocateClassPair(superclass, name, 0);
}

char* MakeClassName(const char* baseName)
{
  if (baseName == nullptr)
    return nullptr;
  Core::CCharString name(ModulePrefix());
  name.Append(baseName);
  return name.Detach();
}

id CreateInstance(Class nativeClass)
{
  return nativeClass == Nil ? nil : NSAllocateObject(nativeClass, 0, NSDefaultMallocZone());
}

bool AddMethod(Class nativeClass, const char* selectorName, IMP implementation, const char* types)
{
  if (nativeClass == Nil)
    return false;
  return class_addMethod(nativeClass, sel_registerName(selectorName), implementation, types);
}

Class SuperclassAbove(id object, SEL selector, IMP implementation)
{
  Class superclass = Nil;
  for (Class c = object != nil ? object_getClass(object) : Nil;
       c != Nil && class_getMethodImplementation(c, selector) == implementation; c = class_getSuperclass(c))
    superclass = class_getSuperclass(c);
  return superclass;
}

bool AddPointerVariable(Class nativeClass, const char* name, const char* type)
{
  if (nativeClass == Nil)
    return false;
  return class_addIvar(nativeClass, name, sizeof(void*), PointerAlignmentExponent(), type);
}

void* GetPointerVariable(id object, const char* name)
{
  if (object == nil || class_getInstanceVariable(object_getClass(object), name) == nullptr)
    return nullptr;
  void* value = nullptr;
  object_getInstanceVariable(object, name, &value);
  return value;
}

void SetPointerVariable(id object, const char* name, void* value)
{
  if (object != nil && class_getInstanceVariable(object_getClass(object), name) != nullptr)
    object_setInstanceVariable(object, name, value);
}

Class GetOrBuildClass(const char* name, Class superclass, void (*complete)(Class))
{
  if (name == nullptr || superclass == Nil)
    return Nil;
  static std::mutex building;
  std::lock_guard<std::mutex> lock(building);
  Class nativeClass = GetClass(name);
  if (nativeClass != Nil)
    return nativeClass;
  nativeClass = AllocateClass(name, GetClassName(superclass));
  if (nativeClass == Nil)
    return Nil;
  if (complete != nullptr)
    complete(nativeClass);
  RegisterClass(nativeClass);
  return nativeClass;
}

Class GetOrBuildCallbackClass(const char* baseName, void (*complete)(Class))
{
  Core::CCharString name;
  name.Attach(MakeClassName(baseName));
  // Looked up, not messaged: a message would initialise Foundation, which a
  // widget that never shows does not need.
  return baseName == nullptr ? Nil : GetOrBuildClass(name, GetClass("NSObject"), complete);
}

} // namespace Tessel::GUI::OSXRuntime
