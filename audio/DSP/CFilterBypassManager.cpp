/*
 * Hands the base its held buffers, already built because THolder is the first base.
 */
#include "audio/DSP/CFilterBypassManager.h"

namespace Tessel::Audio::DSP {

CFilterBypassManager::CFilterBypassManager() : CFilterBypassManagerBase(GetHeld()) {}

CFilterBypassManager::~CFilterBypassManager() = default;

} // namespace Tessel::Audio::DSP
