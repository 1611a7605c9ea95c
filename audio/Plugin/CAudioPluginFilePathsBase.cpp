/*
 * Holds the out-of-line destructor of the file paths base class.
 */
#include "audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Tessel::Audio::Plugin {

CAudioPluginFilePathsBase::~CAudioPluginFilePathsBase() = default;

} // namespace Tessel::Audio::Plugin
