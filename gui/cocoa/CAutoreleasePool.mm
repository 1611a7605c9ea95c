#include "gui/cocoa/CAutoreleasePool.h"

#import <Foundation/NSAutoreleasePool.h>

#include "platform/cocoa/ApplicationLoad.h"

namespace Tessel::GUI {

CAutoreleasePool::CAutoreleasePool()
{
  Platform::Cocoa::ApplicationLoad();
  m_pool = [[NSAutoreleasePool alloc] init];
}

CAutoreleasePool::~CAutoreleasePool()
{
  [static_cast<NSAutoreleasePool*>(m_pool) release];
}

} // namespace Tessel::GUI
