#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "gui/GUI/CResourcesManager.h"
#include "tests/Tessel/SkinEngine/UI/CSkinDataRig.h"

namespace Tessel::SkinEngine::Testing {

// An element handler over a real parser, model factory and skin data, as a
// skin window would make it (without a parent skin unless given), that
// parses skin text from a file of its own.
class CHandlerRig : public CSkinDataRig
{
public:
  explicit CHandlerRig(ISkinUI* parentSkinUI = nullptr)
    : handler(&log, &parser, skin, &GUI::CResourcesManager::GetInstance(), parentSkinUI)
  {
  }

  CSkinUIElementsHandler handler;
};

} // namespace Tessel::SkinEngine::Testing
