/*
 * Fetches the chunk of the instance's first chunk type, keeps its bytes, and saves and prints from
 * what was kept. Take has to come first, since the other two go by the types and bytes it stored.
 */
#include "tools/tessel_host/CStateChunk.h"

#include <cstdio>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "tools/tessel_host/CInstanceControls.h"
#include "tools/tessel_host/CPendingFile.h"
#include "tools/tessel_host/HostText.h"

using Tessel::Platform::HostLibrary::CHostedProcess;

bool CStateChunk::Take(CHostedProcess& instance)
{
  m_types = instance.GetChunkTypes();
  if (!m_types.empty() && !instance.GetChunk(m_types.front(), m_bytes))
  {
    std::fprintf(stderr, "tessel_host: the plug-in gave no state chunk %s\n",
                 HostText::CodeText(m_types.front()).c_str());
    return false;
  }
  return true;
}

bool CStateChunk::Write(CPendingFile& pending, const std::string& path) const
{
  // No path or no chunk types is a success that leaves the pending file unopened. Otherwise each
  // step runs only when the one before it succeeded.
  return path.empty() || m_types.empty() || (pending.Open() >= 0 && pending.Write(m_bytes) && pending.Commit());
}

void CStateChunk::PrintWithControls(const CHostedProcess& instance, const std::string& savedTo) const
{
  const CInstanceControls controls(instance);
  std::printf("Controls\n");
  // Controls are numbered from 1, so the count itself is the last number.
  for (int32_t number = 1; number <= instance.GetControlCount(); ++number)
    std::printf("  %d %s: %s\n", number, controls.Name(number).c_str(),
                controls.ValueText(number, instance.GetControlValue(number)).c_str());
  if (!m_types.empty())
  {
    std::printf("State chunk %s: %zu bytes\n", HostText::CodeText(m_types.front()).c_str(), m_bytes.size());
    if (!savedTo.empty())
      std::printf("  saved to \"%s\"\n", savedTo.c_str());
  }
}
