#pragma once

namespace Tessel::SkinEngine {

// The process-wide set-up of the XML library that the skin parser reads
// with. It is made once, under a lock, by the first parser that needs it,
// and kept until the process ends, or until the module that carries this
// code is unloaded: terminating it while another thread parses would pull it
// away from under that parse.
class CXercesPlatform
{
public:
  // True when the library is ready; false when its set-up failed (it is
  // tried again on the next call).
  static bool Initialize();
};

} // namespace Tessel::SkinEngine
