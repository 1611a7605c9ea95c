/*
 * Builds a filter's input and output pins from counts with optional infos, or from another process
 * info. Either way the vector is sized first and the texts are then copied into its elements.
 */
#include "audio/DSP/CProcessInfo.h"

namespace Tessel::Audio::DSP {

namespace {

template <typename TPins, typename TInfo>
void FillPins(TPins& pins, int count, const TInfo* infos)
{
  if (count <= 0)
    return;
  pins.GetVector().SetSize(count, false);
  // Without infos the pins keep the names their default constructors gave them.
  if (infos != nullptr)
    for (int i = 0; i < count; ++i)
      pins.GetVector()[i].CopyFrom(infos[i]);
}

template <typename TPins, typename TSource>
void CopyPinsOf(TPins& pins, const TSource& source)
{
  const int count = source.GetCount();
  // A negative count is sized as 0, and the loop below then does not run.
  pins.GetVector().SetSize(count > 0 ? count : 0, false);
  for (int i = 0; i < count; ++i)
    pins.GetVector()[i].CopyFrom(source.GetAt(i));
}

} // namespace

CProcessInfo::CProcessInfo(int inputs, int outputs, const CInputInfo* inputInfos, const COutputInfo* outputInfos)
{
  FillPins(m_inputs, inputs, inputInfos);
  FillPins(m_outputs, outputs, outputInfos);
}

CProcessInfo::CProcessInfo(const CProcessInfo& other) : IProcessInfo()
{
  CopyPins(other);
}

CProcessInfo::CProcessInfo(const IProcessInfo& other)
{
  CopyPins(other);
}

// Reads the source only through its interface, so both copy constructors can share it.
void CProcessInfo::CopyPins(const IProcessInfo& other)
{
  CopyPinsOf(m_inputs, other.GetInputPins());
  CopyPinsOf(m_outputs, other.GetOutputPins());
}

} // namespace Tessel::Audio::DSP
