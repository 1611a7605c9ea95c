/*
 * Sizes the three setting collections from the constructor's counts; the last message starts with
 * its default values.
 */
#include "audio/Plugin/CMIDIController.h"

namespace Tessel::Audio::Plugin {

CMIDIController::CMIDIController(int inputCCCount, int outputCCCount, int automationCount)
  : m_inputCCSettings(inputCCCount), m_outputCCSettings(outputCCCount), m_automationSettings(automationCount)
{
}

CMIDIController::~CMIDIController() = default;

} // namespace Tessel::Audio::Plugin
