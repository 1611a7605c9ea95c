#pragma once

#include <vector>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "gui/GUI/CResourcesManager.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "tests/Tessel/SkinEngine/UI/CSkinDataRig.h"
#include "tests/gui/GUI/CTestLightWidget.h"

namespace Tessel::SkinEngine::Testing {

// Where a skin build puts what it makes: a root container that counts the
// cells added to it (the elements' cells at the top level), a 400 x 300
// light host and an open list that keeps the openings queued, unrun, in
// order (deleted with it). They outlive the skin data: the skin UI
// detaches its root cells and light widgets first, and its items leave the
// open list.
class CBuildTargets
{
public:
  class CCountingGroup : public Layout::CGroupLayoutCell
  {
  public:
    CCountingGroup() : CGroupLayoutCell(0, 0, 0, 0, 0, 1) {}
    Layout::ILayoutOptions* AddCell(Layout::ILayoutCell* child, const Layout::CLayoutOptions& options,
                                    int owned) override
    {
      ++added;
      return CGroupLayoutCell::AddCell(child, options, owned);
    }
    int added = 0;
  };

  class CQueuedOpenings : public CSkinWidgetOpenList
  {
  public:
    void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) override
    {
      queued.push_back(object);
      CSkinWidgetOpenList::QueueOpen(object, command);
    }
    std::vector<GUI::IChildCreate*> queued;
  };

  CCountingGroup root;
  Tessel::Testing::CTestLightWidget host{Core::C2DRectangle(0, 0, 400, 300)};
  CQueuedOpenings openList;
};

// A skin build without an element handler: a build context over what it
// borrows (the skin data and parser, a model factory over the skin's model,
// the open list), the five families the others call made over it, and a
// saved state that holds the root container and the light host. An element
// family made over `context` is built alone; Bind gives the parser its
// elements, and the parser knows nothing else but the model language.
class CBuildContextRig : public CBuildTargets, public CSkinDataRig
{
public:
  using Attributes = Containers::IConstNamedAttributes;

  CBuildContextRig()
  {
    context.SetServices({&layout, &widgetAttributes, &modelBindings, &imageLoader, &textStyles});
    CSkinUIBuildContext::CState state;
    state.container = &root;
    state.lightHost = &host;
    context.SetState(state);
  }
  ~CBuildContextRig() { skin.Clear(); }
  CBuildContextRig(const CBuildContextRig&) = delete;
  CBuildContextRig& operator=(const CBuildContextRig&) = delete;

  // The element's start to the family's member, its end to the context's
  // close handler (null: nothing at its end).
  template <typename Family>
  void Bind(const char* element, Family& family, bool (Family::*open)(const Attributes&),
            bool (CSkinUIBuildContext::*close)())
  {
    BindElementOpenHandler(parser, element, &family, open);
    if (close != nullptr)
      BindElementCloseHandler(parser, element, &context, close);
  }
  // Its end to the family's own close handler.
  template <typename Family>
  void BindOwnClose(const char* element, Family& family, bool (Family::*open)(const Attributes&),
                    bool (Family::*close)())
  {
    BindElementOpenHandler(parser, element, &family, open);
    BindElementCloseHandler(parser, element, &family, close);
  }

  CSkinModelFactory modelFactory{&log, &parser, &skin.GetModel(), nullptr};
  CSkinUIBuildContext context{
    &log, &parser, skin, nullptr, &GUI::CResourcesManager::GetInstance(), modelFactory, openList};
  CSkinUILayoutElements layout{context};
  CSkinUIWidgetAttributes widgetAttributes{context};
  CSkinUIModelBindings modelBindings{context};
  CSkinUIImageLoader imageLoader{context};
  CSkinUITextStyles textStyles{context};
};

} // namespace Tessel::SkinEngine::Testing
