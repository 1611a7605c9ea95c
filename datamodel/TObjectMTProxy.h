#pragma once

#include "datamodel/TConstObjectMTProxy.h"
#include "datamodel/TICaptureObjectProxy.h"
#include "foundation/Core/TIValue.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"

namespace Tessel::DataModel {

// The read/write form of TConstObjectMTProxy. Writes and gestures run on the
// source thread while the proxy thread waits.
template <typename TObject, typename TConstObject, typename TInfo, typename TFunction>
class TObjectMTProxy : public TConstObjectMTProxy<TConstObject, TInfo, TFunction>,
                       public virtual TICaptureObjectProxy<TConstObject, TObject>
{
  using Base = TConstObjectMTProxy<TConstObject, TInfo, TFunction>;

public:
  TObjectMTProxy(TObject* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
    : Base(source, proxyInvoker, sourceInvoker), m_mutableSource(source)
  {
  }

  // The proxy shows a clone of the function at once; no event fires here.
  // The source's change comes back as an update, which fires the
  // value-changed event once with the source's own copy.
  void SetValue(const TFunction& function) override
  {
    TFunction* previous = this->m_current;
    this->m_current = function.Clone();
    using CSetValue = Core::TArgCommand<Core::TIValue<const TFunction&>, const TFunction&>;
    this->m_sourceInvoker->InvokeAndWait(
      new Core::TArgCommandWrapper<CSetValue>(
        CSetValue(m_mutableSource, &Core::TIValue<const TFunction&>::SetValue), function),
      true);
    // Only now: the caller may have handed in the proxy's own value.
    delete previous;
  }

  // The source's BeginCapture runs on every call; the proxy's event fires
  // only when the proxy was not captured.
  void BeginCapture() override { this->BeginCaptureOf(m_mutableSource); }
  void EndCapture() override { this->EndCaptureOf(m_mutableSource); }

private:
  TObject* const m_mutableSource;
};

} // namespace Tessel::DataModel
