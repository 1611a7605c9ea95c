#pragma once

#include "foundation/Core/IDestroy.h"

namespace Tessel::CoreUtilities {

// Lets an object of any type be kept, and destroyed, among IDestroy objects:
// deleting the adapter deletes the object (a null object is allowed).
template <typename T>
class TDestroyAdapter : public Core::IDestroy
{
public:
  explicit TDestroyAdapter(T* object) : m_object(object) {}
  ~TDestroyAdapter() override { delete m_object; }
  TDestroyAdapter(const TDestroyAdapter&) = delete;
  TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;

private:
  T* m_object;
};

} // namespace Tessel::CoreUtilities
