#pragma once

#include <memory>
#include <set>
#include <string>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "foundation/Containers/TIConstValueIterator.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/gui/GUI/CTestLightWidget.h"

namespace Tessel::SkinEngine::Testing {

// A handler rig whose state holds a root container and a 400 x 300 light
// host, as a skin window gives it: light widgets go into the host, cells
// into the root.
class CHostedHandlerRig
{
public:
  CHostedHandlerRig()
  {
    CSkinUIElementsHandler::CHandlerState state;
    state.container = &root;
    state.lightHost = &host;
    rig.handler.SetState(state);
  }
  ~CHostedHandlerRig() { rig.skin.Clear(); }

  // A parameter of the skin's model; null when there is none.
  IParamObject* Param(const char* name)
  {
    return FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), name, false);
  }
  // The identifiers of the model's objects.
  std::set<std::string> Identifiers()
  {
    std::set<std::string> names;
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(
      rig.skin.GetModel().GetObjects().GetIdentifiers());
    for (ids->GoToFirst(); !ids->IsAtEnd(); ids->GoToNext())
      names.insert(ids->GetValue());
    return names;
  }
  // A name the skin refers to, as the pre-parse pass declares it.
  void Refer(const char* name) { rig.handler.GetModelFactory().GetExposure().DeclareReference(name); }

  // Declared before the rig: the skin UI detaches its root cells first.
  Layout::CGroupLayoutCell root{0, 0, 0, 0, 0, 1};
  Tessel::Testing::CTestLightWidget host{Core::C2DRectangle(0, 0, 400, 300)};
  CHandlerRig rig;
};

} // namespace Tessel::SkinEngine::Testing
