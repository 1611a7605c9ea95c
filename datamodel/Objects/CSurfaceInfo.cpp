/*
 * One command listens to all three axes and relays their changes, while each text setter swaps in
 * a private copy before notifying.
 */
#include "datamodel/Objects/CSurfaceInfo.h"

#include <cstring>

namespace Tessel::DataModel::Objects {

namespace {

std::unique_ptr<char[]> CopyText(const char* text)
{
  if (text == nullptr)
    return nullptr;
  // Counts the terminator: "abc" gives 4, and an empty text gives 1, so it stays distinct from
  // null.
  const size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

} // namespace

CSurfaceInfo::CSurfaceInfo(const char* name, const char* description)
  : m_name(CopyText(name)),
    m_description(CopyText(description)),
    m_axisChangeCommand(this, &CSurfaceInfo::OnAxisInfoChanged)
{
  m_xInfo.GetChangeEvent().AddListener(m_axisChangeCommand);
  m_yInfo.GetChangeEvent().AddListener(m_axisChangeCommand);
  m_zInfo.GetChangeEvent().AddListener(m_axisChangeCommand);
}

// Members are destroyed in reverse order, the command before the axes, so it must leave their
// events first.
CSurfaceInfo::~CSurfaceInfo() { DisconnectAxes(); }

// The new text is copied before the old one goes: name may point into it.
void CSurfaceInfo::SetName(const char* name)
{
  m_name = CopyText(name);
  m_changeEvent.Notify();
}

void CSurfaceInfo::SetDescription(const char* description)
{
  // Frees the old buffer, so pointers from an earlier GetDescription are dead once listeners run.
  m_description = CopyText(description);
  m_changeEvent.Notify();
}

void CSurfaceInfo::DisconnectAxes()
{
  m_xInfo.GetChangeEvent().RemoveListener(&m_axisChangeCommand);
  m_yInfo.GetChangeEvent().RemoveListener(&m_axisChangeCommand);
  m_zInfo.GetChangeEvent().RemoveListener(&m_axisChangeCommand);
}

} // namespace Tessel::DataModel::Objects
