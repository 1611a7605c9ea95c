#pragma once

namespace Tessel::GUI {

// An autorelease pool for the scope, after making sure the application
// exists: Cocoa calls that make temporary objects run inside one.
class CAutoreleasePool
{
public:
  CAutoreleasePool();
  ~CAutoreleasePool();
  CAutoreleasePool(const CAutoreleasePool&) = delete;
  CAutoreleasePool& operator=(const CAutoreleasePool&) = delete;

private:
  void* m_pool;
};

} // namespace Tessel::GUI
