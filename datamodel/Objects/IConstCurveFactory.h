#pragma once

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Math {
class IFunction;
}

namespace Tessel::DataModel::Objects {

// A source of copies of one curve. Nothing but copies leaves the factory, so
// a curve stored on one thread can be taken on another: an implementation
// that is shared between threads makes and stores its copies under a lock of
// its own.
class IConstCurveFactory
{
public:
  // Both return the same curve info: GetObjectInfo as its name-and-description
  // part, GetInfo as the curve info.
  virtual IConstObjectInfo& GetObjectInfo() = 0;
  virtual IConstCurveInfo& GetInfo() = 0;
  // A new copy of the current curve, owned (and deleted) by the caller.
  virtual Math::IFunction* CreateCurve() const = 0;
  // Fired after each change of the curve, on the thread that stored it.
  virtual Core::IEventProvider& GetCurveChangedEvent() = 0;
  virtual ~IConstCurveFactory() = default;
};

} // namespace Tessel::DataModel::Objects
