#pragma once

#include "datamodel/Controls/CBaseParamTextViewer.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The read-only text of a float parameter, for text widgets, rulers,
// tooltips and menu buttons; the skin's connection commands move it to the
// parameter they find.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<CBaseParamTextViewer::Param>
{
public:
  explicit CParamTextViewer(Param& param) : CBaseParamTextViewer(param) {}

  void Connect(Param& param) override { CBaseParamTextViewer::Connect(param); }
};

} // namespace Tessel::DataModel::Controls
