#pragma once

#include <memory>

#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

namespace Tessel::DataModel::Objects {

// Feeds curves from an n-ary operation (the sum unless set) over the source
// curves, in the order added: at each update the operation holds a clone of
// every source's function, each target but the source that changed takes a
// copy of it, and the clones go. Targets hold snapshots: a later change of a
// source reaches them only through the source's value-changed event.
// Without sources the targets take the operation without sub-functions.
class CMultipleCaptureCurveLink
  : public TMultipleCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                      TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
  using ConstCurve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
  using Curve = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;
  using Operation = Math::TNFunctionsAggregate<Math::IFunction>;

  // Disabled, empty, combining with the sum.
  CMultipleCaptureCurveLink();
  ~CMultipleCaptureCurveLink() override;

  // Combines with an operation of the given one's kind (its sub-functions
  // are not taken); when enabled, writes at once, paused or not.
  void SetOperation(const Operation& operation);

protected:
  void Update(ConstCurve* changed) override;

private:
  std::unique_ptr<Operation> m_operation;
};

} // namespace Tessel::DataModel::Objects
