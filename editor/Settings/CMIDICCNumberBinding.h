#pragma once

#include "audio/Plugin/IMIDICCSetting.h"
#include "binding/TCaptureValueWrapper.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// The channel or the controller number of a MIDI CC setting as an integer
// parameter, behind a row's channel and CC edit boxes. Reads the int as a
// float; a write is truncated toward zero, saturated at the int range and 0
// for NaN, and otherwise stored unchecked: the range the boxes keep to is the
// info's, which the widgets apply. Every write is announced, while the
// setting fires its own change event only on a real change (its event is not
// followed). No capture members.
//
// The setting belongs to the caller and is not watched: disconnect or
// destroy the binding before it goes. Once disconnected the binding reads its
// info's default and a write only notifies. GUI thread only.
class CMIDICCNumberBinding
  : public DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                           DataModel::Objects::CParamInfo, int, int, Core::IEventProvider>
{
public:
  enum EField
  {
    kChannel,
    kController
  };

  // The info (type, range, default, texts) is copied from info.
  CMIDICCNumberBinding(IMIDICCSetting& setting, EField field, const DataModel::Objects::IConstParamInfo& info);
  ~CMIDICCNumberBinding() override;
};

} // namespace Tessel::Audio::Plugin
