#pragma once

#include "foundation/Core/TIArgEventProvider.h"
#include "foundation/Runtime/IDynamicObjectsDictionary.h"

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

// The objects dictionary of a skin model: duplicate identifiers are reported
// to its message log, and additions and removals are announced.
//
// The object-added event follows the insertion; the object-removed event
// precedes the erasure, so a listener still finds the entry. Neither Clear
// nor destruction announces anything. Adding or removing entries from inside
// a notification is not allowed.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
  // The argument of both events.
  struct Entry
  {
    const char* identifier;
    Runtime::IDynamicObject* object;
  };

  using IEntryEventProvider = Core::TIArgEventProvider<Entry&>;

  // Replaces the log (not owned, may be null) and gives the previous one.
  virtual CoreUtilities::CMemMessageLog* SetMessageLog(CoreUtilities::CMemMessageLog* log) = 0;
  virtual CoreUtilities::CMemMessageLog* GetMessageLog() const = 0;
  virtual IEntryEventProvider& GetObjectAddedEvent() = 0;
  virtual IEntryEventProvider& GetObjectRemovedEvent() = 0;
  ~ISkinDynamicObjectsDictionary() override = default;
};

} // namespace Tessel::SkinEngine
