#pragma once

#include "audio/DSP/CInputInfo.h"
#include "audio/DSP/COutputInfo.h"
#include "audio/DSP/IProcessInfo.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Audio::DSP {

// A filter's pins, owned. Filters keep theirs as a function-local static.
class CProcessInfo : public virtual IProcessInfo
{
public:
  using InputPins = CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>;
  using OutputPins = CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>;

  // inputs pins "In" and outputs pins "Out"; with an array of infos, pin i
  // takes the name and description of element i instead.
  CProcessInfo(int inputs, int outputs, const CInputInfo* inputInfos = nullptr,
               const COutputInfo* outputInfos = nullptr);
  // Copies take the counts, names and descriptions of the source's pins.
  CProcessInfo(const CProcessInfo& other);
  explicit CProcessInfo(const IProcessInfo& other);
  CProcessInfo& operator=(const CProcessInfo&) = delete;

  const Containers::TIVector<IInputInfo>& GetInputPins() const override { return m_inputs; }
  Containers::TIVector<IInputInfo>& GetInputPins() override { return m_inputs; }
  const Containers::TIVector<IOutputInfo>& GetOutputPins() const override { return m_outputs; }
  Containers::TIVector<IOutputInfo>& GetOutputPins() override { return m_outputs; }

private:
  void CopyPins(const IProcessInfo& other);

  InputPins m_inputs;
  OutputPins m_outputs;
};

} // namespace Tessel::Audio::DSP
