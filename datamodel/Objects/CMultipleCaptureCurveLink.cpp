/*
 * Combines the functions of several source curves into one operation and writes it to the target
 * curves. The operation holds sub-functions only during Update: it is filled with clones, handed
 * to each eligible target and emptied again.
 */
#include "datamodel/Objects/CMultipleCaptureCurveLink.h"

#include "math/FunctionsLibrary.h"
#include "math/TFunctionsOperation.h"

namespace Tessel::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
  : m_operation(std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>>(0, 1))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink() = default;

void CMultipleCaptureCurveLink::SetOperation(const Operation& operation)
{
  // Copied before the current one goes: it may be handed in itself.
  std::unique_ptr<Operation> copy(operation.CloneAggregate());
  // Sub-functions that came along with the clone are dropped, since Update supplies its own.
  copy->SetCount(0);
  copy->SetOwned(1);
  m_operation = std::move(copy);
  Reconfigured();
}

void CMultipleCaptureCurveLink::Update(ConstCurve* changed)
{
  Operation& operation = *m_operation;
  operation.SetCount(static_cast<int>(GetSources().size()));
  int index = 0;
  for (const CItem& item : GetSources())
    operation.SetFunction(index++, item.source->GetValue().Clone());
  for (int i = 0; i < GetTargetCount(); ++i)
  {
    Curve* target = GetTarget(i);
    // Skipping the changed curve keeps a target that is also a source from being overwritten by
    // its own change.
    if (IsSame(target, changed) || IsFedBack(target, changed))
      continue;
    const CLinkPropagation writing(target);
    target->SetValue(operation);
  }
  operation.SetCount(0);
}

} // namespace Tessel::DataModel::Objects
