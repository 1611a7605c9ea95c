#pragma once

#include "audio/DSP/CDynamicParamsValues.h"
#include "audio/DSP/IParamsVariations.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TEqualOperatorCopier.h"

namespace Tessel::Audio::DSP {

// The variations a driver fills every block: the vector's count is the order
// count, changed directly on the vector (GetVector) within the capacity it
// was built with, so that a block never allocates. Indexes are not checked.
class CDynamicParamsVariations : public virtual IParamsVariations
{
public:
  using Vector = Core::TDynamicVector<CDynamicParamsValues, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

  // orders orders of parameters values each (undefined until written).
  CDynamicParamsVariations(int orders = 0, int parameters = 0);
  CDynamicParamsVariations(const CDynamicParamsVariations&) = delete;
  CDynamicParamsVariations& operator=(const CDynamicParamsVariations&) = delete;

  int GetOrderCount() const override { return m_orders.GetCount(); }
  const Containers::TIConstValueVector<float>& GetOrder(int index) const override { return m_orders[index]; }

  CDynamicParamsValues& GetOrderValues(int index) { return m_orders[index]; }
  Vector& GetVector() { return m_orders; }
  const Vector& GetVector() const { return m_orders; }

private:
  Vector m_orders;
};

} // namespace Tessel::Audio::DSP
