/*
 * Turns PARAM, STRING and CURVE elements into model objects with an initial value taken from their
 * attributes. A handler checks the id, then the exposure flags, creates the object, fills its
 * info, sets its value, and finally hands it to the model and records its persistence attributes.
 * ReadParamInfo does the shared work for a parameter and for each axis of a curve: it reads the
 * numbers first and then settles the range, either by swapping reversed bounds or by deriving the
 * maximum from a list of labels.
 */
#include "Tessel/SkinEngine/CSkinModelValueElements.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelAttributeKeywords.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CParamTextEnumValueBuilderString.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "math/CConstantFunction.h"

namespace Tessel::SkinEngine {

using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::CParamTextEnumValueBuilderString;
using DataModel::Objects::IParamInfo;

namespace {

using Log = CoreUtilities::CMemMessageLog;

// The two type codes for which ReadParamInfo presets a range of 0 to 1.
constexpr int kBoolean = 0;
constexpr int kBooleanLike = 3;

// A range given upside down, its bounds swapped (a warning names them).
void SwapReversedBounds(CSkinModelBuildContext& context, IParamInfo& info, const char* minName, const char* maxName)
{
  // The language allows it, but a range runs from its lower bound.
  Core::CCharString text(context.GetParser().GetCurrentElementName());
  // For the x axis of a curve the text reads "CURVE: x_min is greater than x_max; the two bounds
  // are swapped."
  text.Append(": ");
  text.Append(minName);
  text.Append(" is greater than ");
  text.Append(maxName);
  text.Append("; the two bounds are swapped.");
  context.Log(Log::kWarning, text);
  // The old minimum is saved first because SetMin overwrites it: with min 10 and max 2, the range
  // becomes 2 to 10.
  const float min = info.GetMin();
  info.SetMin(info.GetMax());
  info.SetMax(min);
}

// An enumeration's labels: one integer step each from the minimum, their
// text published under the element's id (or the info's own converter).
bool ReadEnumLabels(CSkinModelBuildContext& context, IParamInfo& info,
                    const Containers::IConstNamedAttributes& attributes, const char* prefix, const char* labels,
                    bool maxGiven)
{
  constexpr int kMaxEnumLabels = CSkinModelValueElements::kMaxEnumLabels;
  // One integer step per label: n separators, n + 1 labels.
  const char* const end = labels + std::strlen(labels);
  // Counts separators, with cut left just past the last one found. "a;b;c" gives 2 separators for
  // 3 labels; a text without a separator gives 0 for one label, and a trailing separator counts an
  // empty last label. The limit is tested before the search, so cut stays in place once it is
  // reached.
  const char* cut = labels;
  int separators = 0;
  while (separators < kMaxEnumLabels && (cut = std::find(cut, end, ';')) != end)
  {
    ++separators;
    ++cut;
  }
  // Declared outside the block because labels may point into its buffer until SetValue below has
  // read it.
  std::string kept;
  // Reaching the limit means at least one label too many, as exactly kMaxEnumLabels labels have
  // one separator fewer. With a limit of 3, "a;b;c;d" stops with cut at offset 6; the first 5
  // characters, "a;b;c", are kept and separators drops to 2, again one less than the labels.
  if (separators == kMaxEnumLabels)
  {
    // cut lies past the separator that ends the last label kept.
    kept.assign(labels, static_cast<std::size_t>(cut - labels - 1));
    labels = kept.c_str();
    --separators;
    Core::CCharString text;
    text.Format("%s: an enumeration has at most %d labels; the labels after the %dth are dropped",
                context.GetParser().GetCurrentElementName(), kMaxEnumLabels, kMaxEnumLabels);
    context.Log(Log::kError, text);
  }
  const auto steps = static_cast<float>(separators);
  // Only a maximum that was written out can contradict the list. With min 0, max 5 and three
  // labels, 5 differs from 2, so the warning is logged and the maximum becomes 2 all the same.
  if (maxGiven && info.GetMax() - info.GetMin() != steps)
    context.Log(Log::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
  info.SetMax(info.GetMin() + steps);
  // Held by a unique_ptr because only the branch with an id passes the string on; without an id it
  // is deleted on return.
  auto labelString = std::make_unique<CParamTextEnumValueBuilderString>(&info);
  labelString->SetValue(labels);
  labelString->GetInfo().SetName("Enum Values");
  if (const char* id = GetNonEmptyAttribute(attributes, "id"))
  {
    // The prefix keeps the labels of a curve's two axes apart: id "c1" gives "c1x_.enum_values"
    // and "c1y_.enum_values".
    Core::CCharString labelsId(id);
    labelsId.Append(prefix);
    labelsId.Append(".enum_values");
    return context.GetModel().AddString(labelsId, labelString.release(), 7, 1);
  }
  // The info shows values through the string's converter: it keeps a copy
  // of its own, so that nothing points into the string once it is gone.
  info.SetValueToText(info.GetValueToText()->Clone(), 1);
  return true;
}

} // namespace

// In the pre-parse the three elements need only their own id declared, since their handlers bind
// no other objects.
void CSkinModelValueElements::RegisterHandlers(bool parsePass)
{
  if (!parsePass)
  {
    for (const char* element : {"PARAM", "STRING", "CURVE"})
      m_context.RegisterStartHandler(element, m_context, &CSkinModelBuildContext::DeclareStoredObject);
    return;
  }
  m_context.RegisterStartHandler("PARAM", *this, &CSkinModelValueElements::OnParam);
  m_context.RegisterStartHandler("STRING", *this, &CSkinModelValueElements::OnString);
  m_context.RegisterStartHandler("CURVE", *this, &CSkinModelValueElements::OnCurve);
}

bool CSkinModelValueElements::ReadObjectInfo(DataModel::IObjectInfo& info,
                                             const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  info.SetName(attributes.GetValue(Prefixed(prefix, "name")));
  info.SetDescription(attributes.GetValue(Prefixed(prefix, "comment")));
  return true;
}

bool CSkinModelValueElements::ReadParamInfo(CSkinModelBuildContext& context, IParamInfo& info,
                                            const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  const Core::CCharString typeName = Prefixed(prefix, "type");
  const int type = ParamTypeFromString(attributes, typeName);
  info.SetType(type);
  // Preset before the bounds are read, so that written bounds still win: a boolean with only max 5
  // ends up with 0 to 5.
  if (type == kBoolean || type == kBooleanLike)
  {
    info.SetMin(0.0f);
    info.SetMax(1.0f);
  }
  const Core::CCharString maxName = Prefixed(prefix, "max");
  // Tests presence, not validity: a max that is no number counts as given although the info keeps
  // its value.
  const bool maxGiven = attributes.GetValue(maxName) != nullptr;
  info.SetMax(Containers::GetFloatAttribute(attributes, maxName, info.GetMax()));
  const Core::CCharString minName = Prefixed(prefix, "min");
  info.SetMin(Containers::GetFloatAttribute(attributes, minName, info.GetMin()));
  info.SetDefault(Containers::GetFloatAttribute(attributes, Prefixed(prefix, "default"), info.GetDefault()));
  info.SetUnit(attributes.GetValue(Prefixed(prefix, "unit")));
  ReadObjectInfo(info, attributes, prefix);

  const char* labels = attributes.GetValue(Prefixed(prefix, "enum_values"));
  // Labels are ignored unless the type attribute itself says "enumeration". With labels no swap is
  // needed, because ReadEnumLabels sets the maximum to the minimum plus a count that is never
  // negative.
  if (labels == nullptr || !Containers::IsAttributeEqual(attributes, typeName, "enumeration"))
  {
    if (info.GetMin() > info.GetMax())
      SwapReversedBounds(context, info, minName, maxName);
    return true;
  }
  return ReadEnumLabels(context, info, attributes, prefix, labels, maxGiven);
}

bool CSkinModelValueElements::OnParam(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_context.ReadElementId(attributes, "Cannot create parameter, id field is empty.");
  if (id == nullptr)
    return false;
  const int flags = m_context.GetExposure().GetParamExposureFlags(id);
  if (flags == 0)
    return true;
  auto* param = new CCaptureParam;
  IParamInfo& info = param->GetParamInfo();
  // A false result, from labels that could not be added, does not stop the parameter from being
  // built; it is only returned at the end.
  const bool result = ReadParamInfo(m_context, info, attributes, nullptr);
  // Clamped here, max first as the parameter does: a default equal to the
  // fresh value would not reach the parameter's own clamp.
  float value = info.GetDefault();
  // With a range of 0 to 10, a default of 12 starts the parameter at 10 and one of -3 at 0. The
  // default in the info is left as it was read.
  if (value > info.GetMax())
    value = info.GetMax();
  else if (value < info.GetMin())
    value = info.GetMin();
  param->SetValue(value);
  if (!m_context.GetModel().AddCaptureParam(id, param, flags, 1))
    return false;
  m_context.GetLinkQueue().RecordPersistenceAttributes(id, attributes);
  return result;
}

bool CSkinModelValueElements::OnString(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_context.ReadElementId(attributes, "Cannot create string, id field is empty.");
  if (id == nullptr)
    return false;
  const int flags = m_context.GetExposure().GetObjectExposureFlags(id);
  if (flags == 0)
    return true;
  auto* text = new CCaptureString;
  text->GetInfo().SetDefault(attributes.GetValue("default"));
  ReadObjectInfo(text->GetInfo(), attributes, nullptr);
  // Read back from the info, so the starting text is the default as the info holds it.
  text->SetValue(text->GetInfo().GetDefault());
  // A duplicate is logged by the dictionary and does not fail the element.
  m_context.GetModel().AddString(id, text, flags, 1);
  m_context.GetLinkQueue().RecordPersistenceAttributes(id, attributes);
  return true;
}

bool CSkinModelValueElements::OnCurve(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = m_context.ReadElementId(attributes, "Cannot create curve, id field is empty.");
  if (id == nullptr)
    return false;
  const int flags = m_context.GetExposure().GetCurveExposureFlags(id);
  if (flags == 0)
    return true;
  auto* curve = new CCaptureCurve;
  DataModel::Objects::CCurveInfo& info = curve->GetInfo();
  bool result = ReadParamInfo(m_context, info.GetXInfo(), attributes, "x_");
  // The call stands before result so that the y axis is read even when the x axis failed.
  result = ReadParamInfo(m_context, info.GetYInfo(), attributes, "y_") && result;
  // Flat at the y axis's default.
  curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
  // Unlike in OnParam, a failed add does not return early: the persistence attributes are still
  // recorded and false is returned afterwards.
  if (!m_context.GetModel().AddCurve(id, curve, flags, 1))
    result = false;
  m_context.GetLinkQueue().RecordPersistenceAttributes(id, attributes);
  return result;
}

} // namespace Tessel::SkinEngine
