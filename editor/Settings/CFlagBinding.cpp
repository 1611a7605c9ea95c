/*
 * Connects the wrapper's reads and writes to the flag's GetValue and SetValue.
 */
#include "editor/Settings/CFlagBinding.h"

namespace Tessel::Audio::Plugin {

CFlagBinding::CFlagBinding(DataModel::IBool& flag, const DataModel::Objects::IConstParamInfo& info)
  : TCaptureValueWrapper(&flag, &DataModel::IBool::GetValue, &DataModel::IBool::SetValue, nullptr, nullptr, nullptr,
                         nullptr, nullptr)
{
  // The binding keeps its own copy, independent of the caller's info.
  GetConfigurableInfo().CopyFrom(info);
}

CFlagBinding::~CFlagBinding() = default;

} // namespace Tessel::Audio::Plugin
