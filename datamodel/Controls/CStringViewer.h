#pragma once

#include "datamodel/Controls/CBaseStringViewer.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The read-only view of a string object, for text widgets and string
// tooltips; the skin's connection commands move it to the object they find.
// Its gesture never changes.
class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<CBaseStringViewer::StringObject>
{
public:
  explicit CStringViewer(StringObject& object) : CBaseStringViewer(object) {}

  void Connect(StringObject& object) override { CBaseStringViewer::Connect(object); }
};

} // namespace Tessel::DataModel::Controls
