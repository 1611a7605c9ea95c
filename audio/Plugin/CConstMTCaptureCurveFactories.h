#pragma once

#include "audio/Plugin/CMTCaptureCurveFactory.h"
#include "datamodel/Objects/IConstCaptureCurveFactory.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "foundation/Containers/TIConstValueVector.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Core/IDirty.h"
#include "foundation/Core/ILock.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "math/IFunction.h"

namespace Tessel::Audio::Plugin {

// One curve capture factory per output curve of a filter, all sharing the
// plug-in's curve lock, seen by the editor and the plug-in model as a vector
// of read-only capture curve factories. Built once when the effect is
// created; destroying it destroys the factories.
class CConstMTCaptureCurveFactories
  : public CoreUtilities::TDynamicCollection<CMTCaptureCurveFactory, DataModel::Objects::IConstCaptureCurveFactory>
{
public:
  using CurveInfos = Containers::TIVector<DataModel::Objects::IConstCurveInfo>;
  using Curves = Containers::TIConstValueVector<const Math::IFunction&>;
  using DirtyFlags = Containers::TIVector<Core::IDirty>;

  // Factory i takes curve info i, a copy of curve i and the lock (not owned;
  // it and the infos outlive the collection). A filter without curve infos
  // gives an empty collection. When there are fewer curves than infos (a
  // faulty filter, logged) the factories past the last curve hold none.
  CConstMTCaptureCurveFactories(CurveInfos& curveInfos, const Curves& curves, Core::ILock* lock);
  CConstMTCaptureCurveFactories(const CConstMTCaptureCurveFactories&) = delete;

  CMTCaptureCurveFactory& GetFactory(int index) { return GetVector()[index]; }

  // The hand-over from the audio thread, after the filter's Update: under the
  // lock, each factory whose dirty flag is set takes a copy of its curve;
  // then each such flag is cleared and its factory fires its curve-changed
  // event, still under the lock. When no flag is set it neither locks nor
  // allocates; changed curves that are IAssignableFunctions are copied
  // without allocating. Runs over the shortest of the three lists.
  void HandOverCurves(const Curves& curves, DirtyFlags& dirtyFlags);

private:
  Core::ILock* m_lock;
};

} // namespace Tessel::Audio::Plugin
