#pragma once

#include <cstring>
#include <memory>

#include "foundation/Containers/TIConstVector.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TEqualOperatorCopier.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Audio::DSP {

// The infos of a stereo filter made from those of its mono filter: the infos
// in the range first..last appear twice, first all with " (L)" added to
// their names, then all with " (R)"; the infos before and after the range
// are copied once, in place. How a stereo filter names the output parameters
// and curves of its left and right filters.
//
// C is the info class held by value (CParamInfo, CCurveInfo): it is
// assignable from its read-only interface I and has SetName.
template <typename C, typename I, typename TVectorInterface = Containers::TIVector<I>>
class TMonoToStereoInfo
  : public CoreUtilities::TDynamicCollection<
      C, I, TVectorInterface, Core::TDynamicVector<C, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>
{
public:
  // last = -1 (or beyond the mono infos) means up to the last mono info; a
  // first below 0 means 0; an empty range duplicates nothing.
  explicit TMonoToStereoInfo(const Containers::TIConstVector<I>& mono, int first = 0, int last = -1)
  {
    const int count = mono.GetCount();
    m_first = first < 0 ? 0 : (first > count ? count : first);
    m_last = last < 0 || last >= count ? count - 1 : last;
    const int duplicated = m_last >= m_first ? m_last - m_first + 1 : 0;

    auto& infos = this->GetVector();
    infos.SetSize(count + duplicated, false);
    int at = 0;
    for (int i = 0; i < m_first; ++i)
      infos[at++] = mono.GetAt(i);
    for (const char* suffix : {" (L)", " (R)"})
      for (int i = m_first; i < m_first + duplicated; ++i)
        CopySuffixed(mono.GetAt(i), suffix, infos[at++]);
    for (int i = m_first + duplicated; i < count; ++i)
      infos[at++] = mono.GetAt(i);
  }

  int GetFirst() const { return m_first; }
  int GetLast() const { return m_last; }

private:
  static void CopySuffixed(const I& mono, const char* suffix, C& target)
  {
    C named;
    named = mono;
    const char* name = mono.GetName() != nullptr ? mono.GetName() : "";
    const std::size_t nameLength = std::strlen(name);
    const std::size_t suffixLength = std::strlen(suffix);
    const std::unique_ptr<char[]> joined(new char[nameLength + suffixLength + 1]);
    std::memcpy(joined.get(), name, nameLength);
    std::memcpy(joined.get() + nameLength, suffix, suffixLength + 1);
    named.SetName(joined.get());
    target = static_cast<const I&>(named);
  }

  int m_first = 0;
  int m_last = -1;
};

} // namespace Tessel::Audio::DSP
