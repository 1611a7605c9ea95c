/*
 * Connects the wrapper to the setting's curve getter and setter, with the enum as the value type.
 */
#include "editor/Settings/CMIDICCCurveBinding.h"

namespace Tessel::Audio::Plugin {

CMIDICCCurveBinding::CMIDICCCurveBinding(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& info)
  : TCaptureValueWrapper(&setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, nullptr, nullptr, nullptr,
                         nullptr, nullptr)
{
  // Later changes to the caller's info stay out of this copy.
  GetConfigurableInfo().CopyFrom(info);
}

CMIDICCCurveBinding::~CMIDICCCurveBinding() = default;

} // namespace Tessel::Audio::Plugin
