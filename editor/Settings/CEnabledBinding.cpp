/*
 * Connects the wrapper's reads to IsEnabled and its writes to SetEnabled.
 */
#include "editor/Settings/CEnabledBinding.h"

namespace Tessel::Audio::Plugin {

CEnabledBinding::CEnabledBinding(Core::IEnable& setting, const DataModel::Objects::IConstParamInfo& info)
  : TCaptureValueWrapper(&setting, &Core::IEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr, nullptr,
                         nullptr, nullptr)
{
  // Copied, so later changes to the caller's info do not reach the binding.
  GetConfigurableInfo().CopyFrom(info);
}

CEnabledBinding::~CEnabledBinding() = default;

} // namespace Tessel::Audio::Plugin
