#pragma once

#include "datamodel/TBaseCaptureObjectLink.h"

namespace Tessel::DataModel {

// The link between a source and a target of the same value type: the target
// takes the source's value as it is (a string copies the text, a curve keeps
// a clone of the function). The string and curve links are its instances.
template <typename S, typename T>
class TCaptureObjectLink : public TBaseCaptureObjectLink<S, T>
{
public:
  explicit TCaptureObjectLink(S* source = nullptr, T* target = nullptr) : TBaseCaptureObjectLink<S, T>(source, target)
  {
  }

protected:
  void Update() override
  {
    S* source = this->GetSource();
    T* target = this->GetTarget();
    if (source != nullptr && target != nullptr)
      target->SetValue(source->GetValue());
  }
};

} // namespace Tessel::DataModel
