/*
 * Wires a parameter to its binding: the wrapper receives the parameter's accessors and gesture
 * methods as member pointers, along with its three events, and the constructor then gives the
 * binding its own copy of the info.
 */
#include "editor/Settings/CParamRelayBinding.h"

namespace Tessel::Audio::Plugin {

using DataModel::Objects::CCaptureParam;

CParamRelayBinding::CParamRelayBinding(CCaptureParam& param)
  : TCaptureValueWrapper(&param, &CCaptureParam::GetValue, &CCaptureParam::SetValue, &CCaptureParam::BeginCapture,
                         &CCaptureParam::EndCapture, &param.GetValueSetEvent(), &param.GetCaptureBeginEvent(),
                         &param.GetCaptureEndEvent())
{
  GetConfigurableInfo().CopyFrom(param.GetInfo());
}

// The base removes the relays from the parameter's events.
CParamRelayBinding::~CParamRelayBinding() = default;

} // namespace Tessel::Audio::Plugin
