/*
 * Runs one parse of a model file into a model, with a parser and a factory that live for that
 * call.
 */
#include "Tessel/SkinEngine/ParseModelFile.h"

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"

namespace Tessel::SkinEngine {

bool ParseModelFile(const char* path, CSkinModel* model, CoreUtilities::CMemMessageLog* log)
{
  if (model == nullptr)
    return false;
  CSkinParser parser(log);
  CSkinModelFactory factory(log, &parser, model, nullptr);
  return factory.Parse(path, true);
}

} // namespace Tessel::SkinEngine
