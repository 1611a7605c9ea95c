#include "datamodel/CCaptureText.h"

namespace Tessel::DataModel {

// The string copies a text that lies in its own buffer before freeing it, so
// SetValue(GetValue()) is safe.
void CCaptureText::SetValue(const char* text)
{
  m_text.Assign(text, true);
  m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel
