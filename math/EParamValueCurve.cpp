/*
 * Turns text into a response-curve kind by exact comparison against a table, falling back to
 * Linear.
 */
#include "math/EParamValueCurve.h"

#include <cstring>

namespace Tessel::DataModel::Objects {

EParamValueCurve GetParamValueCurveFromName(const char* name)
{
  // The position in ParamValueCurveNames is the kind itself, so "Square" at position 8 gives
  // kParamValueCurveSquare.
  if (name != nullptr)
    for (int kind = 0; kind < kParamValueCurveCount; ++kind)
      if (std::strcmp(name, ParamValueCurveNames[kind]) == 0)
        return static_cast<EParamValueCurve>(kind);
  return kParamValueCurveLinear;
}

EParamValueCurve GetParamValueCurveFromAttribute(const char* value)
{
  struct SAttributeValue
  {
    const char* text;
    EParamValueCurve kind;
  };
  // Each entry carries its kind, so the order here is free. "linear" has no entry and reaches
  // Linear through the final return.
  static constexpr SAttributeValue kValues[] = {
    {"log3", kParamValueCurveLog3},     {"log2", kParamValueCurveLog2},   {"log1", kParamValueCurveLog1},
    {"square_root", kParamValueCurveSquareRoot}, {"log", kParamValueCurveLog}, {"exp", kParamValueCurveExp},
    {"square", kParamValueCurveSquare}, {"exp1", kParamValueCurveExp1},   {"exp2", kParamValueCurveExp2},
    {"exp3", kParamValueCurveExp3},
  };
  if (value != nullptr)
    for (const SAttributeValue& entry : kValues)
      if (std::strcmp(value, entry.text) == 0)
        return entry.kind;
  return kParamValueCurveLinear;
}

} // namespace Tessel::DataModel::Objects
