#pragma once

// Objective-C++ only.
#include <objc/runtime.h>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::GUI::OSXRuntime {

// A method's implementation as the run time keeps it, and back as the
// function it is.
using Platform::Cocoa::FromImplementation;
using Platform::Cocoa::ToImplementation;

// Classes built at run time are named after the module that holds the
// framework ("0x<load address>_" + base name), so that two plug-ins built on
// it never share a class.

// Registers the class with the run time and the process's class registry;
// false for nil.
bool RegisterClass(Class nativeClass);
// The object when it is of the class (isKindOfClass:), else nil.
id CheckedCast(id object, Class nativeClass);
// Changes the object's class; nil (and nothing done) for a nil object.
Class SetClass(id object, Class nativeClass);
// The registered class of that name; nil for a null name or none.
Class GetClass(const char* name);
const char* GetClassName(Class nativeClass);
// A new class pair of that name, below the named superclass (NSObject for a
// null superclass name); nil for a null name, an unknown superclass or a
// name the run time already has.
Class AllocateClass(const char* name, const char* superclassName);
// The module prefix followed by baseName, as a new[] array the caller frees;
// null for a null base name.
char* MakeClassName(const char* baseName);

// A new instance of a class below NSObject (nil for Nil), with GNUstep's
// reference count in front of it: the run time's class_createInstance
// leaves no room for it, and retain and release would write outside the
// object. The caller releases it.
id CreateInstance(Class nativeClass);

// Adds a method; types as the run time spells them ("v@:@" ...).
bool AddMethod(Class nativeClass, const char* selectorName, IMP implementation, const char* types);
// The superclass of the highest class in the object's class chain whose
// method for the selector is that implementation: where an added method
// sends for its superclass's behaviour. Nil for nil or when the object's
// class does not use the implementation.
Class SuperclassAbove(id object, SEL selector, IMP implementation);
// Adds an instance variable holding one pointer (pointer size and alignment:
// object_setInstanceVariable writes a whole pointer).
bool AddPointerVariable(Class nativeClass, const char* name, const char* type);
// The pointer in the object's instance variable, null for a nil object or a
// class without that variable.
void* GetPointerVariable(id object, const char* name);
// Stores the pointer when the object has that variable; nothing for nil.
void SetPointerVariable(id object, const char* name, void* value);

// The class of that full name (module prefix included), looked up first;
// when missing, allocated below superclass, completed with complete(class)
// (its methods and instance variables) and registered. Nil when it cannot
// be made. Any thread: building is serialised.
Class GetOrBuildClass(const char* name, Class superclass, void (*complete)(Class));
// The same for a callback class: MakeClassName(baseName) below NSObject.
Class GetOrBuildCallbackClass(const char* baseName, void (*complete)(Class));

} // namespace Tessel::GUI::OSXRuntime
