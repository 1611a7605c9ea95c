#pragma once

#include "foundation/Containers/TIConstValueIterator.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// A compiled formula (T: IConstant, IFunction or IBinaryFunction) with the
// named inputs that its owner binds, by name, after compilation and at any
// time after:
// - constant parameters: names in value position ("gain"), 0 until set;
// - function parameters: names called with one argument that are no library
//   function ("wave(t)"), the identity until bound;
// - binary-function parameters: names called with two arguments other than
//   "min" and "max" ("table(x, 2)"), the average until bound.
// Each kind has its own names; the set of names is fixed by the formula.
//
// Belongs to one thread: setting inputs and evaluating the function must not
// overlap.
template <class T>
class TIParametrizedFunction
{
public:
  // The function of the formula with the current inputs, owned by this
  // object (null only before compilation completes).
  virtual T* GetFunction() const = 0;

  // Sets value into every occurrence of the constant parameter name. False,
  // changing nothing, for a null name or one that is no constant parameter.
  virtual bool SetConstantParameter(const char* name, float value) = 0;
  // Makes every occurrence of the function parameter name use one copy of
  // function; the caller keeps function. False, changing nothing, for a
  // null name or one that is no function parameter.
  virtual bool SetFunctionParameter(const char* name, const IFunction& function) = 0;
  // The same for a binary-function parameter.
  virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) = 0;

  // New iterators over the names of each kind, each name once, in no
  // particular order. The caller deletes them, before this object.
  virtual Containers::TIConstValueIterator<const char*>* GetConstantParameterNames() const = 0;
  virtual Containers::TIConstValueIterator<const char*>* GetFunctionParameterNames() const = 0;
  virtual Containers::TIConstValueIterator<const char*>* GetBinaryFunctionParameterNames() const = 0;

  virtual ~TIParametrizedFunction() = default;
};

} // namespace Tessel::Math
