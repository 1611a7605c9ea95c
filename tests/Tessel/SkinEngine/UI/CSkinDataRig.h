#pragma once

#include <string>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::SkinEngine::Testing {

// What a skin build borrows, as a skin window makes it: the log, the skin
// data (its model's timers and invoker turned by hand) and a parser that
// reads skin text from a file of its own.
class CSkinDataRig
{
public:
  bool Parse(const std::string& text) { return parser.Parse(folder.Write("skin.xml", text).c_str()); }

  CoreUtilities::CMemMessageLog log;
  Tessel::Testing::CHandTimerProvider timers;
  Tessel::Testing::CQueuedInvoker invoker;
  CSkinFolder folder;
  CGUISkinData skin{&timers, &invoker, &log};
  CSkinParser parser{&log};
};

} // namespace Tessel::SkinEngine::Testing
