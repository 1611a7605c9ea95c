#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/graphics/TestPictures.h"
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

  // Declares the name as the pre-parse would: the model makes only what
  // the skin refers to.
  void Refer(const char* name) { rig.skin.GetModel().GetExposure().DeclareReference(name); }
  // A picture in the skin's folder of frames stacked (or side by side) in
  // width x height, each pixel the word of its frame and the tag.
  void Strip(const char* name, int width, int height, int frames, bool vertical, int tag)
  {
    ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path(name), width, height, [=](int x, int y) {
      return Tessel::Testing::TagWord(vertical ? y * frames / height : x * frames / width, tag);
    }));
  }
  void Picture(const char* name, int width, int height, int tag) { Strip(name, width, height, 1, true, tag); }
  // The root laid out over the host's area.
  void Layout()
  {
    root.EnableLayout(true);
    root.Layout(Core::C2DRectangle(0, 0, 400, 300));
  }

  // The host's children of type W, in the skin's order.
  template <typename W>
  std::vector<W*> Widgets()
  {
    std::vector<W*> found;
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      if (auto* widget = dynamic_cast<W*>(&children->Current()))
        found.push_back(widget);
    return found;
  }

  // A parameter of the skin's model; null when there is none.
  IParamObject* Param(const char* name)
  {
    return FindObjectById<IParamObject>(rig.skin.GetModel().GetObjects(), name, false);
  }

  // Declared before the rig: the skin UI detaches its root cells first.
  Layout::CGroupLayoutCell root{0, 0, 0, 0, 0, 1};
  Tessel::Testing::CTestLightWidget host{Core::C2DRectangle(0, 0, 400, 300)};
  CHandlerRig rig;
};

} // namespace Tessel::SkinEngine::Testing
