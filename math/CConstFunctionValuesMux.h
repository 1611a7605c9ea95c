#pragma once

#include "foundation/Containers/TIConstValueVector.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// Two read-only vectors of curves shown as one: the first source's curves,
// then the second's. How a stereo filter publishes the curves of its left and
// right mono filters. The sources are neither owned nor copied, and are asked
// for their counts at every call, so a source that grows or shrinks is seen
// at once; a missing source counts as empty.
class CConstFunctionValuesMux : public virtual Containers::TIConstValueVector<const IFunction&>
{
public:
  using Functions = Containers::TIConstValueVector<const IFunction&>;

  CConstFunctionValuesMux(const Functions* first = nullptr, const Functions* second = nullptr);

  // Points the mux at new sources: called again by its owner whenever a
  // source vector may have been replaced.
  CConstFunctionValuesMux& SetSources(const Functions* first, const Functions* second);

  int GetCount() const override;
  // The first source's curve index below its count, else the second's curve
  // index - the first's count. Not checked: index < GetCount().
  const IFunction& GetValue(int index) const override;

private:
  const Functions* m_first;
  const Functions* m_second;
};

} // namespace Tessel::Math
