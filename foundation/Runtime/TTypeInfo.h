#pragma once

#include "foundation/Runtime/IRTTypeInfo.h"

namespace Tessel::Runtime {

// The type description of class T, specialised beside each class that has
// one; each specialisation has one instance per process.
template <typename T>
class TTypeInfo;

} // namespace Tessel::Runtime
