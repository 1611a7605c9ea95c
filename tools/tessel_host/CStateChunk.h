#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {
class CHostedProcess;
}

class CPendingFile;

// The instance's state chunk of its first chunk type; none when it has no
// chunk types.
//
// Threads: the thread that drives the instance (the main thread), once the
// rendering or the editor is done.
class CStateChunk
{
public:
  // False (reported) when the plug-in gives no chunk of a type it declares.
  bool Take(Tessel::Platform::HostLibrary::CHostedProcess& instance);

  // Writes the chunk into the pending file when a file was given; false
  // (reported) when that fails.
  bool Write(CPendingFile& pending, const std::string& path) const;

  // The controls' values as they ended, and the state chunk's size.
  void PrintWithControls(const Tessel::Platform::HostLibrary::CHostedProcess& instance,
                         const std::string& savedTo) const;

private:
  std::vector<uint32_t> m_types;
  std::vector<uint8_t> m_bytes;
};
