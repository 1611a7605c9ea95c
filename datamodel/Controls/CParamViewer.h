#pragma once

#include "datamodel/Controls/CBaseParamViewer.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The read-only viewer of a float parameter, for meters; the skin's
// connection commands move it to the parameter they find.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<CBaseParamViewer::Param>
{
public:
  explicit CParamViewer(Param& param) : CBaseParamViewer(param) {}

  void Connect(Param& param) override { CBaseParamViewer::Connect(param); }
};

} // namespace Tessel::DataModel::Controls
