#pragma once

#include "audio/Plugin/IMIDICCSetting.h"
#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// The minimum or the maximum of a MIDI CC setting (the parameter values that
// controller values 0 and 127 stand for) as a real parameter, behind a row's
// "Min" and "Max" texts. Values pass unchanged both ways, NaN and infinities
// included. Every write is announced; the setting's own event is not
// followed. No capture members.
//
// The setting belongs to the caller and is not watched: disconnect or
// destroy the binding before it goes. Once disconnected the binding reads its
// info's default and a write only notifies. GUI thread only.
class CMIDICCLimitBinding
  : public DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                           DataModel::Objects::CParamInfo, float, float, Core::IEventProvider>
{
public:
  enum EField
  {
    kMin,
    kMax
  };

  // The info (type, range, default, texts) is copied from info.
  CMIDICCLimitBinding(IMIDICCSetting& setting, EField field, const DataModel::Objects::IConstParamInfo& info);
  ~CMIDICCLimitBinding() override;
};

} // namespace Tessel::Audio::Plugin
