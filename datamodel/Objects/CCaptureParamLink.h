#pragma once

#include "datamodel/IReverse.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TOwnership.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// The one-way link from a float parameter to another through a transfer
// function f (the identity unless set), in one of these modes:
// - plain: the target takes f(x), or tMin + tMax - f(x) when reversed; the
//   target's own SetValue clamps it;
// - normalised: x is brought to 0..1 over the source's range, f applied,
//   reversed as 1 - y, clamped to 0..1 and spread over the target's range;
// - difference: the target moves by Map(x) - Map(last source value) instead
//   of taking Map(x), so others may move it too; enabling or resuming only
//   records the source's value.
// A modify-only link writes only when the source's value differs from the
// last one it saw.
//
// The mode setters transfer at once (unless modify-only) while the link is
// enabled and not paused; otherwise the new mapping applies when it connects.
class CCaptureParamLink
  : public TCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>, TICaptureObject<float, IConstParamInfo>>,
    public virtual IReverse
{
public:
  using ConstParam = TIConstCaptureObject<float, IConstParamInfo>;
  using Param = TICaptureObject<float, IConstParamInfo>;

  explicit CCaptureParamLink(ConstParam* source = nullptr, Param* target = nullptr);
  CCaptureParamLink(const CCaptureParamLink&) = delete;
  CCaptureParamLink& operator=(const CCaptureParamLink&) = delete;
  ~CCaptureParamLink() override;

  // Holds the function with the owned flag (1: the link deletes it, as for a
  // function compiled from a formula), releasing the previous one when it
  // was owned; handing in the function already held only takes the new
  // flag. Null stands for the identity.
  void SetFunction(const Math::IFunction* function, int owned);
  // The curve of the response-curve kind (a shared library function); kinds
  // outside the known ones give the identity.
  void SetResponseCurve(int kind);

  void SetNormalized(bool normalized);
  bool IsNormalized() const { return m_normalized; }
  // Leaving difference mode transfers at once; entering it writes nothing.
  void SetDiffMode(bool diffMode);
  bool IsDiffMode() const { return m_diffMode; }
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() override { return m_reverseChangedEvent; }

protected:
  void Update() override;
  // Difference mode starts from the source's value now.
  void OnEnable() override;

private:
  // The transfer that follows a change of the mapping.
  void Reconfigured();
  // The value the link gives the target for the source value x; both ends
  // set.
  float Map(float x);

  Core::TOwnership<const Math::IFunction> m_function;
  bool m_reverse = false;
  Core::CEventProvider m_reverseChangedEvent;
  bool m_normalized = false;
  bool m_diffMode = false;
  float m_lastSourceValue = 0.0f;
};

} // namespace Tessel::DataModel::Objects
