#pragma once

#include "datamodel/Objects/IParamValueToText.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CExpGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TEqualOperatorCopier.h"

namespace Tessel::DataModel::Objects {

// Shows a whole value as one of a list of labels: label i stands for the
// value firstValue + i; values outside the labels show "Out Of Bounds".
class CEnumToText : public virtual IParamValueToText
{
public:
  // Grows by half again: a list read label by label costs a copy of each
  // label a few times, not once per label added after it.
  using CLabels = Core::TDynamicVector<Core::CCharString, Core::CExpGrowthStrategy, Core::TEqualOperatorCopier>;

  // The text shown for a value that has no label.
  static constexpr const char* kOutOfBounds = "Out Of Bounds";

  // labels: the labels separated by ";" (an empty or null text gives none).
  CEnumToText(const char* labels, int firstValue);

  // The value is rounded half up (v + 0.5 truncated toward zero).
  void ValueToText(float value, char** text) const override;
  IParamValueToText* Clone() const override;

  // Replaces the labels and the first value; nothing is notified.
  void SetLabels(const char* labels, int firstValue);

private:
  CLabels m_labels;
  int m_firstValue;
};

} // namespace Tessel::DataModel::Objects
