/*
 * Serves channel and controller number with one class, choosing the accessor pair at construction.
 */
#include "editor/Settings/CMIDICCNumberBinding.h"

namespace Tessel::Audio::Plugin {

// Any field but kChannel selects GetNumber and SetNumber, so a new enumerator would need its own
// case in both conditions.
CMIDICCNumberBinding::CMIDICCNumberBinding(IMIDICCSetting& setting, EField field,
                                           const DataModel::Objects::IConstParamInfo& info)
  : TCaptureValueWrapper(&setting, field == kChannel ? &IMIDICCSetting::GetChannel : &IMIDICCSetting::GetNumber,
                         field == kChannel ? &IMIDICCSetting::SetChannel : &IMIDICCSetting::SetNumber, nullptr,
                         nullptr, nullptr, nullptr, nullptr)
{
  GetConfigurableInfo().CopyFrom(info);
}

CMIDICCNumberBinding::~CMIDICCNumberBinding() = default;

} // namespace Tessel::Audio::Plugin
