// The entry of the host's GUI half (tools/tessel_host/SEditorHalf.h), the
// one symbol its module shows.

#include "platform/cocoa/ApplicationLoad.h"
#include "tools/tessel_host/SEditorHalf.h"
#include "tools/tessel_host/cocoa/CEditorSession.h"
#include "tools/tessel_host/cocoa/GNUstepNotes.h"

extern "C" __attribute__((visibility("default"))) const Tessel::Platform::Cocoa::SEditorHalf* TesselHostEditorHalf()
{
  using namespace Tessel::Platform::Cocoa;
  static const SEditorHalf s_half{&PrepareGNUstepNotes, &ApplicationLoad, &CEditorSession::Run};
  return &s_half;
}
