/*
 * Serves both limits with one class: the field picks the getter and setter once, at construction.
 */
#include "editor/Settings/CMIDICCLimitBinding.h"

namespace Tessel::Audio::Plugin {

// Both conditions must test the same field, or reads and writes would go to different limits.
CMIDICCLimitBinding::CMIDICCLimitBinding(IMIDICCSetting& setting, EField field,
                                         const DataModel::Objects::IConstParamInfo& info)
  : TCaptureValueWrapper(&setting, field == kMin ? &IMIDICCSetting::GetMin : &IMIDICCSetting::GetMax,
                         field == kMin ? &IMIDICCSetting::SetMin : &IMIDICCSetting::SetMax, nullptr, nullptr,
                         nullptr, nullptr, nullptr)
{
  GetConfigurableInfo().CopyFrom(info);
}

CMIDICCLimitBinding::~CMIDICCLimitBinding() = default;

} // namespace Tessel::Audio::Plugin
