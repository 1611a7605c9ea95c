#pragma once

namespace Tessel::Runtime {

// Creates objects from a class GUID and the GUID of the interface the caller
// wants. The result is a pointer to exactly that interface, type-erased: the
// caller casts it back to the interface that the interface GUID names (never
// to another base), owns the object and deletes it through that interface.
// Null when the factory does not make the pair.
class IObjectFactory
{
public:
  virtual void* CreateObject(const char* classGUID, const char* interfaceGUID) const = 0;
  // The class as itself: guid is both the class and the interface GUID.
  virtual void* CreateObject(const char* guid) const = 0;
  virtual ~IObjectFactory() = default;
};

} // namespace Tessel::Runtime
