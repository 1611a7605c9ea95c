#pragma once

#include "foundation/Containers/TIConstIterator.h"
#include "foundation/Containers/TIConstValueIterator.h"
#include "foundation/Containers/TIIterator.h"
#include "foundation/Runtime/IDynamicObject.h"

namespace Tessel::Runtime {

// Dynamic objects found by identifier (the names that skins and models give
// their objects). Identifiers are matched exactly, letter case included; at
// most one object per identifier.
class IDynamicObjectsDictionary
{
public:
  // Removes every entry, deleting the objects the dictionary owns.
  virtual void Clear() = 0;
  // Stores the object under the identifier, owned when owned is 1. False when
  // the identifier is taken, null or empty, or the object is null; an owned
  // object is then deleted (unless it is the one already stored there), so an
  // owning call always disposes of its object.
  virtual bool AddObject(const char* identifier, IDynamicObject* object, int owned) = 0;
  // Takes the object out without deleting it and writes its owned flag to
  // owned (when not null). Null, the flag untouched, when the identifier is
  // null or absent.
  virtual IDynamicObject* RemoveObject(const char* identifier, int* owned) = 0;
  // Erases the entry, deleting the object when it is owned. An absent or
  // null identifier does nothing.
  virtual void DeleteObject(const char* identifier) = 0;
  // The object stored under the identifier, or null (also for null).
  virtual IDynamicObject* FindObject(const char* identifier) const = 0;
  // New iterators, which the caller deletes, standing at the end (call First
  // or GoToFirst). Adding or removing entries invalidates them. No order is
  // promised.
  virtual Containers::TIIterator<IDynamicObject>* GetObjects() = 0;
  virtual Containers::TIConstIterator<IDynamicObject>* GetConstObjects() const = 0;
  virtual Containers::TIConstValueIterator<const char*>* GetIdentifiers() const = 0;
  virtual ~IDynamicObjectsDictionary() = default;
};

} // namespace Tessel::Runtime
