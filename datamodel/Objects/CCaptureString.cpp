#include "datamodel/Objects/CCaptureString.h"

namespace Tessel::DataModel::Objects {

void CCaptureString::SetValue(const char* text)
{
  if (m_value == text)
    return;
  StoreValue(text);
  m_valueChangedEvent.Notify();
}

// The string copies a text that lies in its own buffer before freeing it.
void CCaptureString::StoreValue(const char* text) { m_value.Assign(text, true); }

} // namespace Tessel::DataModel::Objects
