/*
 * Combines the values of several source parameters into one number and writes it to the target
 * parameters. Update first decides whether the change counts, using the trigger window, then lets
 * Combine run the chosen function once and passes the result to each target that is not skipped.
 * The combine functions see the values only through an iterator, so the same function serves raw
 * and normalised values. The setters for function, normalisation and reversal end in Reconfigured,
 * while the trigger settings are read at the next update.
 */
#include "datamodel/Objects/CMultipleCaptureParamLink.h"

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/Containers/TPointerToRefConverter.h"
#include "foundation/Containers/TStdConstIterator.h"
#include "foundation/Core/TValue.h"
#include "math/FunctionsLibrary.h"

namespace Tessel::DataModel::Objects {

namespace {

using ValueIterator = CMultipleCaptureParamLink::ValueIterator;

// 1 when holds(previous, next) for every neighbouring pair, else 0; stops at
// the first failure.
template <typename Holds>
float IsOrdered(ValueIterator& values, Holds holds)
{
  values.First();
  if (values.IsDone())
    return 1.0f;
  float previous = values.Current().GetValue();
  for (values.Next(); !values.IsDone(); values.Next())
  {
    const float value = values.Current().GetValue();
    // For 1, 3, 2 under "<", the pair 1, 3 holds and 3, 2 fails, giving 0. A NaN fails each
    // comparison, so with two or more values it gives 0 too.
    if (!holds(previous, value))
      return 0.0f;
    previous = value;
  }
  return 1.0f;
}

// The first value, replaced by every later one that takes(value, kept);
// 0 without values.
template <typename Takes>
float Select(ValueIterator& values, Takes takes)
{
  values.First();
  if (values.IsDone())
    return 0.0f;
  float kept = values.Current().GetValue();
  for (values.Next(); !values.IsDone(); values.Next())
  {
    const float value = values.Current().GetValue();
    // On a tie the earlier value stays. A NaN in first place is kept to the end, because no
    // comparison against it holds; a later NaN is never taken.
    if (takes(value, kept))
      kept = value;
  }
  return kept;
}

} // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink() = default;

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() = default;

void CMultipleCaptureParamLink::SetCombineFunction(CombineFunction function)
{
  // Unlike the mode setters, this has no test for an unchanged value, so setting the same function
  // again also reconfigures.
  m_combine = function;
  Reconfigured();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
  if (normalized == m_normalized)
    return;
  m_normalized = normalized;
  Reconfigured();
}

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  Reconfigured();
  // Notified after Reconfigured, so listeners run once the link has dealt with the new direction.
  m_reverseChangedEvent.Notify();
}

bool CMultipleCaptureParamLink::IsInsideTriggerWindow(ConstParam* object) const
{
  if (object == nullptr)
    return true;
  float value = object->GetValue();
  if (m_normalized)
  {
    const IConstParamInfo& info = object->GetInfo();
    value = Math::FunctionsLibrary::Normalize(value, info.GetMin(), info.GetMax());
  }
  // A bound that is switched off always passes, so with both off every value is inside.
  return (!m_triggerMinEnabled || value >= m_triggerMin) && (!m_triggerMaxEnabled || value <= m_triggerMax);
}

void CMultipleCaptureParamLink::Update(ConstParam* changed)
{
  if (!IsInsideTriggerWindow(changed))
    return;
  // Combine relies on both conditions; when either fails, the targets keep their values.
  if (GetSources().empty() || m_combine == nullptr)
    return;
  // Computed once before any write, so all targets get the same combination even when one of them
  // is also a source.
  const float y = Combine();
  const bool windowed = m_triggerMinEnabled || m_triggerMaxEnabled;
  for (int i = 0; i < GetTargetCount(); ++i)
  {
    Param* target = GetTarget(i);
    // After a source change only that source is skipped, and the window is not tested on targets.
    // Without one, a window of 0 to 10 leaves a target at 5 alone and writes one at 12.
    const bool skip = changed != nullptr ? IsSame(target, changed) : windowed && IsInsideTriggerWindow(target);
    if (skip || IsFedBack(target, changed))
      continue;
    const CLinkPropagation writing(target);
    if (m_normalized)
    {
      const IConstParamInfo& info = target->GetInfo();
      target->SetValue(Math::FunctionsLibrary::Denormalize(y, info.GetMin(), info.GetMax()));
    }
    else
      target->SetValue(y);
  }
}

float CMultipleCaptureParamLink::Combine() const
{
  float c = 0.0f;
  if (m_normalized)
  {
    using CValues = std::vector<std::unique_ptr<Core::TValue<float>>>;
    // The iterator hands out references to value objects, so the normalised numbers need objects
    // of their own that live until the combine function returns.
    CValues values;
    values.reserve(GetSources().size());
    for (const CItem& item : GetSources())
    {
      const IConstParamInfo& info = item.source->GetInfo();
      values.push_back(std::make_unique<Core::TValue<float>>(
        Math::FunctionsLibrary::Normalize(item.source->GetValue(), info.GetMin(), info.GetMax())));
    }
    Containers::TStdConstIterator<CValues, Containers::TPointerToRefConverter<Core::TIConstValue<float>>,
                                  Core::TIConstValue<float>>
      iterator(values);
    c = m_combine(iterator);
    if (c > 1.0f)
      c = 1.0f;
    // The negated test also turns NaN into 0. Clamping comes before the reversal: "-max" over 0.2
    // and 0.7 gives -0.7, clamped to 0, which reverses to 1.
    if (!(c >= 0.0f))
      c = 0.0f;
  }
  else
  {
    Containers::TStdConstIterator<std::vector<CItem>, CItemToValue, Core::TIConstValue<float>> iterator(GetSources());
    c = m_combine(iterator);
  }
  // Without normalisation nothing is clamped, so a combination of 5 reverses to -4.
  return m_reverse ? 1.0f - c : c;
}

float CMultipleCaptureParamLink::CombineMax(ValueIterator& values)
{
  return Select(values, [](float value, float kept) { return value > kept; });
}

float CMultipleCaptureParamLink::CombineMin(ValueIterator& values)
{
  return Select(values, [](float value, float kept) { return value < kept; });
}

float CMultipleCaptureParamLink::CombineMean(ValueIterator& values)
{
  float sum = 0.0f;
  float count = 0.0f;
  for (values.First(); !values.IsDone(); values.Next())
  {
    sum += values.Current().GetValue();
    count += 1.0f;
  }
  return count > 0.0f ? sum / count : 0.0f;
}

// The negation applies to the finished result: 2 and 5 give -5, not the largest of the negated
// values, which would be -2.
float CMultipleCaptureParamLink::CombineNegMax(ValueIterator& values) { return -CombineMax(values); }

float CMultipleCaptureParamLink::CombineNegMin(ValueIterator& values) { return -CombineMin(values); }

float CMultipleCaptureParamLink::CombineNegMean(ValueIterator& values) { return -CombineMean(values); }

float CMultipleCaptureParamLink::CombineIncreasing(ValueIterator& values)
{
  return IsOrdered(values, [](float previous, float next) { return previous < next; });
}

float CMultipleCaptureParamLink::CombineNonDecreasing(ValueIterator& values)
{
  return IsOrdered(values, [](float previous, float next) { return previous <= next; });
}

float CMultipleCaptureParamLink::CombineDecreasing(ValueIterator& values)
{
  return IsOrdered(values, [](float previous, float next) { return previous > next; });
}

float CMultipleCaptureParamLink::CombineNonIncreasing(ValueIterator& values)
{
  return IsOrdered(values, [](float previous, float next) { return previous >= next; });
}

float CMultipleCaptureParamLink::CombineEqual(ValueIterator& values)
{
  // Comparing neighbours is enough, as equality carries along the list. The comparison is exact,
  // with no tolerance.
  return IsOrdered(values, [](float previous, float next) { return previous == next; });
}

CMultipleCaptureParamLink::CombineFunction CMultipleCaptureParamLink::FindCombineFunction(const char* keyword)
{
  struct SEntry
  {
    const char* keyword;
    CombineFunction function;
  };
  static constexpr SEntry kEntries[] = {
    {"max", &CombineMax},
    {"min", &CombineMin},
    {"mean", &CombineMean},
    {"-max", &CombineNegMax},
    {"-min", &CombineNegMin},
    {"-mean", &CombineNegMean},
    {"<", &CombineIncreasing},
    {"<=", &CombineNonDecreasing},
    {">", &CombineDecreasing},
    {">=", &CombineNonIncreasing},
    {"=", &CombineEqual},
  };
  if (keyword != nullptr)
    for (const SEntry& entry : kEntries)
      if (std::strcmp(entry.keyword, keyword) == 0)
        return entry.function;
  // The fallback is the mean, whereas a new link whose function was never set combines with the
  // maximum.
  return &CombineMean;
}

} // namespace Tessel::DataModel::Objects
