#pragma once

// Short names for the interfaces of the objects a skin model holds.
// Declarations only, so that the audio library can include the model's
// interface without linking the skin engine.

namespace Tessel::Math {
class IFunction;
class IBinaryFunction;
} // namespace Tessel::Math

namespace Tessel::DataModel {
template <typename V, typename I>
class TIConstCaptureObject;
template <typename V, typename I>
class TICaptureObject;
template <typename V, typename I>
class TIConstCaptureObjectWrapper;
template <typename V, typename I>
class TICaptureObjectWrapper;
template <typename TConstObject>
class TIConstCaptureObjectProxy;
template <typename TConstObject, typename TObject>
class TICaptureObjectProxy;
template <typename TConstObject>
class TIConstCaptureObjectTimerProxy;
template <typename TConstObject, typename TObject>
class TICaptureObjectTimerProxy;
} // namespace Tessel::DataModel

namespace Tessel::DataModel::Objects {
class IConstParamInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstStringInfo;
} // namespace Tessel::DataModel::Objects

namespace Tessel::SkinEngine {

using IConstParamObject = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
using IParamObject = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
using IConstCurveObject = DataModel::TIConstCaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using ICurveObject = DataModel::TICaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using IConstSurfaceObject =
  DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using ISurfaceObject = DataModel::TICaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using IConstStringObject = DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;
using IStringObject = DataModel::TICaptureObject<const char*, DataModel::Objects::IConstStringInfo>;

// Objects that follow others and can be disconnected (capture value wrappers).
using IConstParamWrapper = DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
using IParamWrapper = DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
using IConstCurveWrapper =
  DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using IConstSurfaceWrapper =
  DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using IConstStringWrapper = DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;
using IStringWrapper = DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;

// Thread proxies, which the model brings up to date before applying a state.
using IConstParamProxy = DataModel::TIConstCaptureObjectProxy<IConstParamObject>;
using IParamProxy = DataModel::TICaptureObjectProxy<IConstParamObject, IParamObject>;
using IConstCurveProxy = DataModel::TIConstCaptureObjectProxy<IConstCurveObject>;
using ICurveProxy = DataModel::TICaptureObjectProxy<IConstCurveObject, ICurveObject>;
using IConstSurfaceProxy = DataModel::TIConstCaptureObjectProxy<IConstSurfaceObject>;
using ISurfaceProxy = DataModel::TICaptureObjectProxy<IConstSurfaceObject, ISurfaceObject>;
using IConstStringProxy = DataModel::TIConstCaptureObjectProxy<IConstStringObject>;
using IStringProxy = DataModel::TICaptureObjectProxy<IConstStringObject, IStringObject>;

// Timer proxies, which poll their source on the model's timer.
using IConstParamTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<IConstParamObject>;
using IParamTimerProxy = DataModel::TICaptureObjectTimerProxy<IConstParamObject, IParamObject>;
using IConstCurveTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<IConstCurveObject>;

} // namespace Tessel::SkinEngine
