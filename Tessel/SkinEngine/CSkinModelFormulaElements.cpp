/*
 * Turns the three formula elements of a model into read-only objects computed by a compiled
 * formula, in two passes between which RegisterHandlers chooses. The pre-parse compiles each
 * formula just to learn its input names, declares them to the exposure and drops the result. The
 * parse compiles the formula again, gives it to a new object, adds that to the model and queues
 * one link command for each input name. The kinds share the templates OnFormula and
 * PreParseFormula, with one struct for each kind supplying the object type, the compiler and the
 * model calls.
 */
#include "Tessel/SkinEngine/CSkinModelFormulaElements.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelValueElements.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FormulaCompiler.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "Tessel/SkinEngine/TConnectByRefWithIdCommand.h"
#include "datamodel/Objects/CConstCaptureCurve.h"
#include "datamodel/Objects/CConstCaptureSurface.h"
#include "datamodel/Objects/CConstantToCaptureParamAdapter.h"
#include "datamodel/Objects/TParametrizedCaptureObject.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "math/IConstant.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::TParametrizedCaptureObject;

namespace {

using Attributes = Containers::IConstNamedAttributes;
using Log = CoreUtilities::CMemMessageLog;
using Names = std::vector<std::string>;

// An absent attribute means "x", but an empty one is passed on as it stands.
const char* VariableOf(const Attributes& attributes)
{
  const char* variable = attributes.GetValue("variable");
  return variable != nullptr ? variable : "x";
}

// What tells the three elements apart.
struct SParamFormula
{
  using Object = TParametrizedCaptureObject<Math::IConstant, DataModel::Objects::CConstantToCaptureParamAdapter,
                                            IConstParamWrapper>;
  static constexpr const char* kMissingId = "Cannot create param, id field is empty.";
  static constexpr const char* kInvalid = "Cannot create param, invalid formula.";

  // A parameter's formula has no free variable, so the variable is ignored; the argument is there
  // to give the three structs one signature.
  static Object::Formula* Compile(const char* formula, const char* /*variable*/, EFormulaRefusal* refusal)
  {
    return BuildParametrizedConstantFromFormula(formula, refusal);
  }
  static int Flags(ISkinModelExposure& exposure, const char* id) { return exposure.GetParamExposureFlags(id); }
  static bool ReadInfos(CSkinModelBuildContext& context, Object& object, const Attributes& attributes)
  {
    // A parameter has a single info, so its attributes are read without a prefix, where curves and
    // surfaces use one for each axis.
    return CSkinModelValueElements::ReadParamInfo(context, object.GetParamInfo(), attributes, nullptr);
  }
  static bool Add(CSkinModel& model, const char* id, Object* object, int flags)
  {
    return model.AddDisconnectableConstParam(id, object, flags, 1);
  }
};

struct SCurveFormula
{
  using Object =
    TParametrizedCaptureObject<Math::IFunction, DataModel::Objects::CConstCaptureCurve, IConstCurveWrapper>;
  static constexpr const char* kMissingId = "Cannot create curve, id field is empty.";
  static constexpr const char* kInvalid = "Cannot create curve, invalid formula.";

  static Object::Formula* Compile(const char* formula, const char* variable, EFormulaRefusal* refusal)
  {
    return BuildFunctionFromFormula(formula, variable, refusal);
  }
  static int Flags(ISkinModelExposure& exposure, const char* id) { return exposure.GetCurveExposureFlags(id); }
  static bool ReadInfos(CSkinModelBuildContext& context, Object& object, const Attributes& attributes)
  {
    DataModel::Objects::CCurveInfo& info = object.GetInfo();
    // The x result is kept in a variable, and the y read stands on the left of the && below, so a
    // failure on one axis does not stop the other from being read.
    const bool x = CSkinModelValueElements::ReadParamInfo(context, info.GetXInfo(), attributes, "x_");
    return CSkinModelValueElements::ReadParamInfo(context, info.GetYInfo(), attributes, "y_") && x;
  }
  static bool Add(CSkinModel& model, const char* id, Object* object, int flags)
  {
    return model.AddDisconnectableConstCurve(id, object, flags, 1);
  }
};

struct SSurfaceFormula
{
  using Object = TParametrizedCaptureObject<Math::IBinaryFunction, DataModel::Objects::CConstCaptureSurface,
                                            IConstSurfaceWrapper>;
  static constexpr const char* kMissingId = "Cannot create surface, id field is empty.";
  static constexpr const char* kInvalid = "Cannot create surface, invalid formula.";

  // The second variable is always "y".
  static Object::Formula* Compile(const char* formula, const char* variable, EFormulaRefusal* refusal)
  {
    // Because "y" is taken, the "variable" attribute can rename just the first input of a surface.
    return BuildBinaryFunctionFromFormula(formula, variable, "y", refusal);
  }
  static int Flags(ISkinModelExposure& exposure, const char* id) { return exposure.GetSurfaceExposureFlags(id); }
  static bool ReadInfos(CSkinModelBuildContext& context, Object& object, const Attributes& attributes)
  {
    DataModel::Objects::CSurfaceInfo& info = object.GetInfo();
    // As for curves, each axis is read whatever became of the one before; the results are joined
    // only at the end.
    const bool x = CSkinModelValueElements::ReadParamInfo(context, info.GetXInfo(), attributes, "x_");
    const bool y = CSkinModelValueElements::ReadParamInfo(context, info.GetYInfo(), attributes, "y_");
    return CSkinModelValueElements::ReadParamInfo(context, info.GetZInfo(), attributes, "z_") && x && y;
  }
  static bool Add(CSkinModel& model, const char* id, Object* object, int flags)
  {
    return model.AddDisconnectableConstSurface(id, object, flags, 1);
  }
};

// The names of one kind, sorted: the formula lists them in no order, and
// the link phase's messages must come out the same on every run.
Names SortedNames(Containers::TIConstValueIterator<const char*>* iterator)
{
  // The iterator comes from the formula as a raw pointer and is owned from here on, so a caller
  // must not use or delete it after the call.
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(iterator);
  Names sorted;
  for (names->GoToFirst(); !names->IsAtEnd(); names->GoToNext())
    sorted.emplace_back(names->GetValue());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// The element's formula compiled, taken from the parse's formula budget
// first (which logs its own refusal); null when it does not compile, with
// the error logged. The pre-parse (everyInvalid false) logs only a formula
// refused by a bound, with the bound: the parse that follows it is not run.
template <typename Kind>
typename Kind::Object::Formula* CompileFormula(CSkinModelBuildContext& context, const Attributes& attributes,
                                               const char* variable, bool everyInvalid)
{
  // An absent formula ends here without touching the budget. The pre-parse says nothing about it,
  // and the parse logs it as invalid.
  const char* formula = attributes.GetValue("formula");
  if (formula == nullptr)
  {
    if (everyInvalid)
      context.Log(Log::kError, Kind::kInvalid);
    return nullptr;
  }
  // The budget comes before the compiler, so a refused formula is never compiled. Both passes come
  // through here, so an element that reaches both takes its formula from the budget in each.
  if (!context.GetParser().TakeFormula(formula))
    return nullptr;
  EFormulaRefusal refusal = EFormulaRefusal::kNone;
  typename Kind::Object::Formula* compiled = Kind::Compile(formula, variable, &refusal);
  if (compiled == nullptr && (everyInvalid || refusal != EFormulaRefusal::kInvalid))
    context.Log(Log::kError, WithFormulaRefusal(Kind::kInvalid, refusal));
  return compiled;
}

// The parse of one element. False means a missing id, a formula that was refused or does not
// compile, infos that could not be read, or an object that the model did not accept. An element
// that is not exposed is a success without an object.
template <typename Kind>
bool OnFormula(CSkinModelBuildContext& context, const Attributes& attributes)
{
  using Object = typename Kind::Object;
  const char* id = context.ReadElementId(attributes, Kind::kMissingId);
  if (id == nullptr)
    return false;
  // Compiled before the exposure is asked, so a bad formula fails the element even when nothing
  // uses its id. The pointer frees the formula on the early return for zero flags.
  std::unique_ptr<typename Object::Formula> formula(
    CompileFormula<Kind>(context, attributes, VariableOf(attributes), true));
  if (formula == nullptr)
    return false;
  const int flags = Kind::Flags(context.GetExposure(), id);
  if (flags == 0)
    return true;
  // The object takes over the formula here; from now on it is reached through GetFormula.
  auto* object = new Object(formula.release());
  // A failure to read the infos does not stop the build: the object is still added and its inputs
  // are still queued, and the failure is reported by the return value at the end.
  bool result = Kind::ReadInfos(context, *object, attributes);
  if (!Kind::Add(context.GetModel(), id, object, flags))
    return false;
  // Recorded only once the model has accepted the object, so the lists of persistent and exposed
  // ids get no entry for an element that failed or was skipped.
  context.GetLinkQueue().RecordPersistenceAttributes(id, attributes);

  using ParamCommand = TConnectByRefWithIdCommand<Object, IConstParamObject>;
  using CurveCommand = TConnectByRefWithIdCommand<Object, IConstCurveObject>;
  using SurfaceCommand = TConnectByRefWithIdCommand<Object, IConstSurfaceObject>;
  // The commands get the dictionary and a name, not the input itself, because an input may be
  // declared further down in the model. They look it up when the link phase runs them.
  ISkinDynamicObjectsDictionary* objects = &context.GetObjects();
  typename Object::Formula& compiled = object->GetFormula();
  // Queued by kind, parameters, then curves, then surfaces, and by name within each kind. A
  // formula with the parameters "b" and "a" and the curve "c" queues a, b, c.
  for (const std::string& name : SortedNames(compiled.GetConstantParameterNames()))
    context.GetLinkQueue().QueueLinkCommand(new ParamCommand(objects, object, &Object::ConnectParam, name.c_str()));
  for (const std::string& name : SortedNames(compiled.GetFunctionParameterNames()))
    context.GetLinkQueue().QueueLinkCommand(new CurveCommand(objects, object, &Object::ConnectCurve, name.c_str()));
  for (const std::string& name : SortedNames(compiled.GetBinaryFunctionParameterNames()))
    context.GetLinkQueue().QueueLinkCommand(new SurfaceCommand(objects, object, &Object::ConnectSurface, name.c_str()));
  return result;
}

// The pre-parse compiles with the default variables: a renamed variable is
// declared as an input name.
template <typename Kind>
bool PreParseFormula(CSkinModelBuildContext& context, const Attributes& attributes)
{
  // Not a failure at this stage: without an id there is nothing to build, and the parse logs the
  // missing id through ReadElementId.
  if (GetNonEmptyAttribute(attributes, "id") == nullptr)
    return true;
  const std::unique_ptr<typename Kind::Object::Formula> formula(CompileFormula<Kind>(context, attributes, "x", false));
  if (formula == nullptr)
    return false;
  ISkinModelExposure& exposure = context.GetExposure();
  // The kind of an input does not matter to the exposure, so the three lists are declared the same
  // way. Each iterator in the braces is handed to SortedNames, which deletes it.
  for (auto* names : {formula->GetConstantParameterNames(), formula->GetFunctionParameterNames(),
                      formula->GetBinaryFunctionParameterNames()})
    for (const std::string& name : SortedNames(names))
      exposure.DeclareReference(name.c_str());
  return true;
}

} // namespace

// Registers one set of handlers, for the pass that is about to run. An element name has the same
// kind in both passes, so a new formula element needs a handler for each.
void CSkinModelFormulaElements::RegisterHandlers(bool parsePass)
{
  using Self = CSkinModelFormulaElements;
  m_context.RegisterStartHandler("FORMULA_PARAM", *this,
                                 parsePass ? &Self::OnFormulaParam : &Self::PreParseFormulaParam);
  m_context.RegisterStartHandler("FORMULA_CURVE", *this,
                                 parsePass ? &Self::OnFormulaCurve : &Self::PreParseFormulaCurve);
  m_context.RegisterStartHandler("FORMULA_SURFACE", *this,
                                 parsePass ? &Self::OnFormulaSurface : &Self::PreParseFormulaSurface);
}

bool CSkinModelFormulaElements::OnFormulaParam(const Attributes& attributes)
{
  return OnFormula<SParamFormula>(m_context, attributes);
}

bool CSkinModelFormulaElements::OnFormulaCurve(const Attributes& attributes)
{
  return OnFormula<SCurveFormula>(m_context, attributes);
}

bool CSkinModelFormulaElements::OnFormulaSurface(const Attributes& attributes)
{
  return OnFormula<SSurfaceFormula>(m_context, attributes);
}

bool CSkinModelFormulaElements::PreParseFormulaParam(const Attributes& attributes)
{
  // The formula is handled first and its result kept, so that DeclareStoredObject runs even when
  // the formula failed. Joining the calls in the other order with && would skip it.
  const bool result = PreParseFormula<SParamFormula>(m_context, attributes);
  return m_context.DeclareStoredObject(attributes) && result;
}

bool CSkinModelFormulaElements::PreParseFormulaCurve(const Attributes& attributes)
{
  const bool result = PreParseFormula<SCurveFormula>(m_context, attributes);
  return m_context.DeclareStoredObject(attributes) && result;
}

bool CSkinModelFormulaElements::PreParseFormulaSurface(const Attributes& attributes)
{
  const bool result = PreParseFormula<SSurfaceFormula>(m_context, attributes);
  return m_context.DeclareStoredObject(attributes) && result;
}

} // namespace Tessel::SkinEngine
