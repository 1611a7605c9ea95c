/*
 * Supplies the default answers to the host's questions about a control, for subclasses to override
 * where theirs differ.
 */
#include "platform/HostLibrary/CPluginControl.h"

#include "platform/HostLibrary/NameBuffers.h"

namespace Tessel::Platform::HostLibrary {

static_assert(std::atomic<int32_t>::is_always_lock_free, "the audio thread reads control values without a lock");

CPluginControl::CPluginControl() = default;

CPluginControl::~CPluginControl() = default;

int32_t CPluginControl::ControlNumber() const
{
  return m_number;
}

// AddControl and ResetToDefaults both read the default here, so an override must give its final
// answer before the control is added.
int32_t CPluginControl::DefaultControlValue() const
{
  return m_defaultValue;
}

void CPluginControl::ControlValueChanged(int32_t)
{
}

bool CPluginControl::IsAutomatable() const
{
  return true;
}

bool CPluginControl::IsHidden() const
{
  return false;
}

bool CPluginControl::IsInverted() const
{
  return false;
}

bool CPluginControl::HasValueText() const
{
  return true;
}

void CPluginControl::ControlUnitText(char* buffer, int32_t length) const
{
  // An empty text still goes through the shared copy, which respects the buffer's length.
  CopyTextToBuffer("", buffer, length);
}

} // namespace Tessel::Platform::HostLibrary
