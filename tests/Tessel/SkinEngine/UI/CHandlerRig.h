#pragma once

#include <string>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/GUI/CResourcesManager.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::SkinEngine::Testing {

// An element handler over a real parser, model factory and skin data, as a
// skin window would make it (without a parent skin unless given), that
// parses skin text from a file of its own.
class CHandlerRig
{
public:
  explicit CHandlerRig(ISkinUI* parentSkinUI = nullptr)
    : handler(&log, &parser, skin, &GUI::CResourcesManager::GetInstance(), parentSkinUI)
  {
  }

  bool Parse(const std::string& text) { return parser.Parse(folder.Write("skin.xml", text).c_str()); }

  CoreUtilities::CMemMessageLog log;
  Tessel::Testing::CHandTimerProvider timers;
  Tessel::Testing::CQueuedInvoker invoker;
  CSkinFolder folder;
  CGUISkinData skin{&timers, &invoker, &log};
  CSkinParser parser{&log};
  CSkinUIElementsHandler handler;
};

} // namespace Tessel::SkinEngine::Testing
