#pragma once

#include "gui/OpenGL/I3DObject.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Testing {

// Counts the notifications of a 3D object's changed event while it lives.
class CChangeCounter
{
public:
  explicit CChangeCounter(GUI::OpenGL::I3DObject& object) : m_object(object)
  {
    m_object.GetChangedEvent().AddListener(m_command);
  }
  CChangeCounter(const CChangeCounter&) = delete;
  CChangeCounter& operator=(const CChangeCounter&) = delete;
  ~CChangeCounter() { m_object.GetChangedEvent().RemoveListener(&m_command); }

  // The notifications since the last call.
  int Take()
  {
    const int taken = m_count;
    m_count = 0;
    return taken;
  }

private:
  GUI::OpenGL::I3DObject& m_object;
  int m_count = 0;
  CFunctionCommand m_command{[this] { ++m_count; }};
};

} // namespace Tessel::Testing
