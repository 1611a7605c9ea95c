#pragma once

namespace Tessel::DataModel {

// A proxy's catch-up: brings the value a proxy shows in line with its source
// and notifies when it changed. Proxies run it on their own thread when the
// source reports a change; an owner may also call it there directly, to bring
// the proxy up to date at once (before a stored state is applied).
class IProxyValueUpdate
{
public:
  virtual void UpdateValue() = 0;
  virtual ~IProxyValueUpdate() = default;
};

} // namespace Tessel::DataModel
