#pragma once

#include "datamodel/TIConstCaptureObjectProxy.h"

namespace Tessel::DataModel {

// The writable form: TObject is the TICaptureObject matching TConstObject.
template <typename TConstObject, typename TObject>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<TConstObject>, public virtual TObject
{
};

} // namespace Tessel::DataModel
