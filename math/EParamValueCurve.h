#pragma once

namespace Tessel::DataModel::Objects {

// The response-curve kinds: how a control's normalised position maps onto a
// normalised value. From strongly logarithmic (fast rise at the start)
// through linear to strongly exponential (slow rise at the start);
// Tessel::Math::GetResponseCurveFunctions gives each kind's curve and
// inverse. Stored settings refer to a kind by its persistent name, the GUI
// by its label. The underlying type is int so that any stored or computed
// number is a valid value: kinds outside 0..12 behave as Linear.
enum EParamValueCurve : int
{
  kParamValueCurveLog3 = 0,
  kParamValueCurveLog2 = 1,
  kParamValueCurveLog1 = 2,
  // No curve of its own: the identity pair, like Linear.
  kParamValueCurveLog0 = 3,
  kParamValueCurveSquareRoot = 4,
  kParamValueCurveLog = 5,
  // The default wherever a kind is held.
  kParamValueCurveLinear = 6,
  kParamValueCurveExp = 7,
  kParamValueCurveSquare = 8,
  // No curve of its own: the identity pair, like Linear.
  kParamValueCurveExp0 = 9,
  kParamValueCurveExp1 = 10,
  kParamValueCurveExp2 = 11,
  kParamValueCurveExp3 = 12,
};

inline constexpr int kParamValueCurveCount = 13;

// Persistent names, by kind: settings store a kind under this text.
inline constexpr const char* ParamValueCurveNames[kParamValueCurveCount] = {
  "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear",
  "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3",
};

// Labels shown to the user, by kind.
inline constexpr const char* ParamValueCurveLabels[kParamValueCurveCount] = {
  "Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast", "Linear",
  "Slow", "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5",
};

// The kind whose persistent name is exactly name (case-sensitive); Linear
// when none is, or for null.
EParamValueCurve GetParamValueCurveFromName(const char* name);

// The kind selected by a skin's response_curve attribute value: one of
// "log3", "log2", "log1", "square_root", "log", "exp", "square", "exp1",
// "exp2", "exp3", compared exactly; Linear for any other value and for null
// (the attribute absent). Kinds 3 and 9 have no attribute value.
EParamValueCurve GetParamValueCurveFromAttribute(const char* value);

} // namespace Tessel::DataModel::Objects
