#pragma once

#include <string>
#include <vector>

#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

namespace Tessel::SkinEngine::Testing {

// Takes as many attributes as it has room for, then none; remembers what it
// was asked, as "name=value".
class CBoundedReceiver : public CRecordingElementHandler
{
public:
  explicit CBoundedReceiver(int room) : m_room(room) {}
  bool TakeAttribute(const char* name, const char* value) override
  {
    asked.push_back(std::string(name) + "=" + value);
    return m_room-- > 0;
  }

  std::vector<std::string> asked;

private:
  int m_room;
};

} // namespace Tessel::SkinEngine::Testing
