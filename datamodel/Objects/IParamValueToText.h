#pragma once

namespace Tessel::DataModel::Objects {

// Turns a parameter value into display text. Every parameter info holds one.
class IParamValueToText
{
public:
  // Hands out the text as a new[] buffer (never null) that the caller frees
  // with delete[].
  virtual void ValueToText(float value, char** text) const = 0;
  // An independent copy with the same settings, owned by the caller.
  virtual IParamValueToText* Clone() const = 0;
  virtual ~IParamValueToText() = default;
};

} // namespace Tessel::DataModel::Objects
