#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelState.h"
#include "Tessel/SkinEngine/ExposeModelObjects.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/System/CMessageLoopThread.h"
#include "tests/Tessel/SkinEngine/SkinModelFixtures.h"
#include "tests/datamodel/MTProxyFixtures.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using namespace Tessel::DataModel::Objects;
using DataModel::Testing::CQueuedInvoker;

namespace {

// The source model and its objects, living on the message-loop thread.
struct SSource
{
  explicit SSource(System::CMessageLoopThread& loop) : model(&loop, &loop, &log)
  {
    model.SetId("shared");
    for (CCaptureParam* param : {&gain, &depth, &temp})
      param->GetParamInfo().SetMax(100.0f);
    model.AddCaptureParam("gain", &gain, 7, 0);
    model.AddCaptureParam("depth", &depth, 7, 0);
    model.AddString("text", &text, 1, 0);
    model.AddCurve("curve", &curve, 1, 0);
    for (const char* id : {"gain", "depth", "text", "curve"})
    {
      model.Expose(id);
      model.MakePersistent(id, false);
    }
  }

  // One run of the source thread's own work: values change, an object comes
  // and goes in the exposed dictionary (as collection items do), and a state
  // is taken and restored.
  void Churn()
  {
    ++runs;
    gain.SetValue(static_cast<float>(runs % 100));
    text.SetValue(runs % 2 == 0 ? "even" : "odd");
    if (runs % 2 == 0)
    {
      model.AddCaptureParam("temp", &temp, 1, 0);
      model.Expose("temp");
    }
    else
      model.RemoveObject("temp");
    CSkinModel::CState state;
    model.GetState(state);
    depth.SetValue(static_cast<float>(runs % 7));
    model.SetState(state);
  }

  CoreUtilities::CMemMessageLog log;
  CCaptureParam gain;
  CCaptureParam depth;
  CCaptureParam temp;
  CCaptureString text;
  CCaptureCurve curve;
  CSkinModel model;
  int runs = 0;
};

// The target imports the source's objects through proxies on the test's
// thread, again and again, while the source's thread changes and restores
// its model.
TEST(ExposeModelObjectsThreads, TheTargetImportsWhileTheSourceThreadChangesAndRestoresItsModel)
{
  constexpr int kImports = 150;
  System::CMessageLoopThread loop;
  ASSERT_TRUE(loop.IsRunning());
  std::unique_ptr<SSource> source;
  CCall create([&] { source = std::make_unique<SSource>(loop); });
  loop.InvokeAndWait(&create, false);
  Core::ICommand* churn = new CCall([&] { source->Churn(); });
  loop.AddTimer(0, churn);

  CQueuedInvoker targetInvoker;
  CoreUtilities::CMemMessageLog targetLog;
  int imported = 0;
  for (int round = 0; round < kImports; ++round)
  {
    CSkinModel target(nullptr, &targetInvoker, &targetLog);
    if (ExposeModelObjectsThroughProxies(&target, &source->model, nullptr))
      ++imported;
    targetInvoker.Drain();
    IConstParamObject* gain = FindObjectById<IConstParamObject>(target.GetObjects(), "shared.gain", false);
    ASSERT_NE(gain, nullptr);
    EXPECT_GE(gain->GetValue(), 0.0f);
    EXPECT_LT(gain->GetValue(), 100.0f);
    target.SetState(CSkinModel::CState());
    target.DestroyObjects();
    // Posts of the proxies that are gone never run.
    targetInvoker.Discard();
  }
  EXPECT_EQ(imported, kImports);
  EXPECT_TRUE(targetLog.GetMessages().empty());

  loop.RemoveTimer(churn, true);
  CCall destroy([&] { source.reset(); });
  loop.InvokeAndWait(&destroy, false);
}

} // namespace
