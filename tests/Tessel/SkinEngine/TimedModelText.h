#pragma once

// Model text over a model on a hand-driven timer, for the tests of the
// time-driven elements and of the elements that read them.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "datamodel/Objects/CCaptureParamAnimation.h"
#include "datamodel/Objects/CCaptureParamTimeLink.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "tests/Tessel/SkinEngine/ModelTextFixtures.h"
#include "tests/support/CHandTimerProvider.h"

namespace Tessel::SkinEngine::Testing {

// A model on a hand-driven timer whose time links and animators glide on
// the hand clock, with what it lists for pausing recorded.
class CHandClockedModel : public CSkinModel
{
public:
  CHandClockedModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker, CoreUtilities::CMemMessageLog* log)
    : CSkinModel(timers, invoker, log)
  {
  }

  void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int ownership) override
  {
    using Tessel::Testing::CHandTimerProvider;
    if (auto* link = dynamic_cast<DataModel::Objects::CCaptureParamTimeLink*>(object))
      link->SetTicksFunction(&CHandTimerProvider::Now);
    if (auto* animator = dynamic_cast<DataModel::Objects::CCaptureParamAnimation*>(object))
      animator->SetTicksFunction(&CHandTimerProvider::Now);
    listed.emplace_back(object, ownership);
    CSkinModel::AddDisconnectAndPause(object, ownership);
  }

  std::vector<std::pair<DataModel::IDisconnectAndPause*, int>> listed;
};

// A base before the model's, so that the timer outlives the model.
struct SHandTimers
{
  Tessel::Testing::CHandTimerProvider timers;
};

// The model text fixture over that model, on its own hand-driven timer
// unless given another provider; recorders "h" and "hs" sample on the hand
// clock.
struct STimedModelText : SHandTimers, TModelText<CHandClockedModel>
{
  explicit STimedModelText(System::ITimerProvider* provider = nullptr)
    : TModelText(provider != nullptr ? provider : &timers)
  {
  }

  bool Parse(const std::string& body, std::initializer_list<const char*> references = {"*"})
  {
    using Tessel::Testing::CHandTimerProvider;
    const bool parsed = TModelText::Parse(body, references);
    if (auto* curve = dynamic_cast<DataModel::Objects::CCurveFromParamOverTime*>(Find<IConstCurveObject>("h")))
      curve->SetTicksFunction(&CHandTimerProvider::Now);
    if (auto* surface =
          dynamic_cast<DataModel::Objects::CCaptureSurfaceFromCurveOverTime*>(Find<IConstSurfaceObject>("hs")))
      surface->SetTicksFunction(&CHandTimerProvider::Now);
    return parsed;
  }

  float Value(const char* id) { return Find<IConstParamObject>(id)->GetValue(); }
  void Set(const char* id, float value) { Find<IParamObject>(id)->SetValue(value); }
};

} // namespace Tessel::SkinEngine::Testing
