#pragma once

#include "datamodel/IReverse.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Containers/TIConstIterator.h"
#include "foundation/Core/TIConstValue.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel::Objects {

// Feeds float parameters from a combination of others: c = combine(values
// of the sources, in the order added), written into every target.
//
// - Normalised: each source value is first brought to 0..1 over its own
//   range, c is clamped to 0..1 and spread over each target's own range.
// - Reverse: c becomes 1 - c (in both modes).
// - Trigger window (bounds inclusive, each switched on separately, tested
//   on normalised values when normalised): a change of a source outside the
//   window writes nothing; an update that no source asked for (enabling,
//   resuming, reconfiguring) writes only the targets outside the window.
//
// A target that is also the source that changed keeps the value its user
// set; it receives the combination when another source changes.
class CMultipleCaptureParamLink
  : public TMultipleCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                      TICaptureObject<float, IConstParamInfo>>,
    public virtual IReverse
{
public:
  using ConstParam = TIConstCaptureObject<float, IConstParamInfo>;
  using Param = TICaptureObject<float, IConstParamInfo>;
  using ValueIterator = Containers::TIConstIterator<Core::TIConstValue<float>>;
  // Combines the values the iterator walks (each walks it once from First).
  using CombineFunction = float (*)(ValueIterator& values);

  // The converter that shows a source item as its value.
  struct CItemToValue
  {
    static const Core::TIConstValue<float>& Convert(const CItem& item) { return *item.source; }
  };

  // Disabled, empty, combining with CombineMax, not normalised, not
  // reversed, no trigger bound.
  CMultipleCaptureParamLink();
  ~CMultipleCaptureParamLink() override;

  // A null function makes the link write nothing. When enabled, writes at
  // once, paused or not; so do the two mode setters on a change.
  void SetCombineFunction(CombineFunction function);
  void SetNormalized(bool normalized);
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() override { return m_reverseChangedEvent; }

  // Only stored: they take effect at the next update.
  void SetTriggerMin(float value) { m_triggerMin = value; }
  void SetTriggerMax(float value) { m_triggerMax = value; }
  void SetTriggerMinEnabled(bool enabled) { m_triggerMinEnabled = enabled; }
  void SetTriggerMaxEnabled(bool enabled) { m_triggerMaxEnabled = enabled; }

  // The combine functions. Without values the first six give 0 (the negated
  // ones -0) and the order tests 1; a single value passes every order test.
  static float CombineMax(ValueIterator& values);
  static float CombineMin(ValueIterator& values);
  static float CombineMean(ValueIterator& values);
  static float CombineNegMax(ValueIterator& values);
  static float CombineNegMin(ValueIterator& values);
  static float CombineNegMean(ValueIterator& values);
  // 1 when each value is < (<=, >, >=) the next, else 0.
  static float CombineIncreasing(ValueIterator& values);
  static float CombineNonDecreasing(ValueIterator& values);
  static float CombineDecreasing(ValueIterator& values);
  static float CombineNonIncreasing(ValueIterator& values);
  // 1 when all values are equal, else 0.
  static float CombineEqual(ValueIterator& values);

  // The combine function of a keyword of model files: "max", "min", "mean",
  // "-max", "-min", "-mean", "<", "<=", ">", ">=", "="; any other keyword,
  // and null, give CombineMean.
  static CombineFunction FindCombineFunction(const char* keyword);

protected:
  void Update(ConstParam* changed) override;

private:
  // A null object is inside.
  bool IsInsideTriggerWindow(ConstParam* object) const;
  // The combination, reversed and, when normalised, clamped; at least one
  // source.
  float Combine() const;

  bool m_reverse = false;
  CombineFunction m_combine = &CombineMax;
  Core::CEventProvider m_reverseChangedEvent;
  bool m_normalized = false;
  float m_triggerMin = 0.0f;
  float m_triggerMax = 0.0f;
  bool m_triggerMinEnabled = false;
  bool m_triggerMaxEnabled = false;
};

} // namespace Tessel::DataModel::Objects
