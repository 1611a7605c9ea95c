#pragma once

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

class CSkinModel;

// Fills the model from a model file: the pre-parse pass, then the parse with
// its link phase. Every message goes to the log. False when a pass failed.
bool ParseModelFile(const char* path, CSkinModel* model, CoreUtilities::CMemMessageLog* log);

} // namespace Tessel::SkinEngine
