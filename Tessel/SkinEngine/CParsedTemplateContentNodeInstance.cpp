/*
 * Ends its replay at once: Step returns true and leaves the parameters unread.
 */
#include "Tessel/SkinEngine/CParsedTemplateContentNodeInstance.h"

namespace Tessel::SkinEngine {

bool CParsedTemplateContentNodeInstance::Step(const Containers::IConstNamedAttributes&) { return true; }

} // namespace Tessel::SkinEngine
