/*
 * Holds a parameter's type, range, default, texts and value converter, and reports changes through
 * one event. The setters store first and notify after, so a listener that reads the info back sees
 * the new state. Number and type setters skip the event when nothing changes; text and converter
 * setters fire on each call. Copying runs CopyFields, then TakeClone, and CopyFrom adds a single
 * event at the end.
 */
#include "datamodel/Objects/CParamInfo.h"

#include <cstring>

#include "datamodel/Objects/CParamValueToText.h"

namespace Tessel::DataModel::Objects {

namespace {

char* CopyText(const char* text)
{
  if (text == nullptr)
    return nullptr;
  const size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

// Copies before freeing: text may be the very buffer being replaced.
void ReplaceText(char*& field, const char* text)
{
  char* copy = CopyText(text);
  delete[] field;
  field = copy;
}

// Equal values and unordered comparisons (a not-a-number on either side)
// leave the stored value as it is.
bool IsRealChange(float stored, float requested) { return stored < requested || stored > requested; }

} // namespace

CParamInfo::CParamInfo(int type, float min, float max, float defaultValue, const char* name, const char* unit,
                       const char* description, IParamValueToText* converter, int owned)
  : m_type(type),
    m_name(CopyText(name)),
    m_unit(CopyText(unit)),
    m_description(CopyText(description)),
    m_min(min),
    m_max(max),
    m_default(defaultValue)
{
  if (converter != nullptr)
    m_valueToText.Set(converter, owned);
  else
    m_valueToText.Set(CreateDefaultValueToText(type), 1);
}

// The cast picks the interface constructor; without it this one would delegate to itself.
CParamInfo::CParamInfo(const CParamInfo& other) : CParamInfo(static_cast<const IConstParamInfo&>(other)) {}

CParamInfo::CParamInfo(const IConstParamInfo& other)
  : m_type(0), m_min(0.f), m_max(0.f), m_default(0.f)
{
  // The text pointers start as null through their member initializers, so ReplaceText has nothing
  // to free. CopyFields must come first because TakeClone may read m_type.
  CopyFields(other);
  TakeClone(other);
}

CParamInfo::~CParamInfo()
{
  delete[] m_name;
  delete[] m_unit;
  delete[] m_description;
}

CParamInfo& CParamInfo::operator=(const CParamInfo& other)
{
  // Self-assignment needs no check: texts and converter are copied before the old ones are
  // released. The event still fires.
  CopyFrom(other);
  return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& other)
{
  CopyFrom(other);
  return *this;
}

void CParamInfo::SetType(int type)
{
  if (type == m_type)
    return;
  // The converter stays as it is: going from type 2 to 0 keeps a default "%.2f" converter in
  // place.
  m_type = type;
  NotifyChange();
}

void CParamInfo::SetName(const char* name)
{
  ReplaceText(m_name, name);
  NotifyChange();
}

void CParamInfo::SetUnit(const char* unit)
{
  ReplaceText(m_unit, unit);
  NotifyChange();
}

void CParamInfo::SetDescription(const char* description)
{
  ReplaceText(m_description, description);
  NotifyChange();
}

void CParamInfo::SetMin(float min)
{
  if (!IsRealChange(m_min, min))
    return;
  m_min = min;
  NotifyChange();
}

void CParamInfo::SetDefault(float value)
{
  if (!IsRealChange(m_default, value))
    return;
  m_default = value;
  NotifyChange();
}

void CParamInfo::SetMax(float max)
{
  if (!IsRealChange(m_max, max))
    return;
  m_max = max;
  NotifyChange();
}

void CParamInfo::SetValueToText(IParamValueToText* converter, int owned)
{
  if (converter != nullptr)
    m_valueToText.Set(converter, owned);
  else
    m_valueToText.Set(CreateDefaultValueToText(m_type), 1);
  NotifyChange();
}

void CParamInfo::CopyFrom(const IConstParamInfo& other)
{
  CopyFields(other);
  TakeClone(other);
  NotifyChange();
}

IParamValueToText* CParamInfo::CreateDefaultValueToText(int type)
{
  // Type 3 shows 2.6 as "3", type 2 shows it as "2.60".
  const bool whole = type == 0 || type == 1 || type == 3;
  return new CParamValueToText(whole ? "%.0f" : "%.2f", false, "{value}");
}

void CParamInfo::CopyFields(const IConstParamInfo& other)
{
  ReplaceText(m_description, other.GetDescription());
  m_default = other.GetDefault();
  m_max = other.GetMax();
  m_min = other.GetMin();
  ReplaceText(m_name, other.GetName());
  m_type = other.GetType();
  ReplaceText(m_unit, other.GetUnit());
}

void CParamInfo::TakeClone(const IConstParamInfo& other)
{
  // Cloned before the held converter goes: other may be this info.
  const IParamValueToText* source = other.GetValueToText();
  // m_type already holds the source's type here, so a missing converter is replaced by the default
  // for the copied type.
  IParamValueToText* clone = source != nullptr ? source->Clone() : CreateDefaultValueToText(m_type);
  m_valueToText.Set(clone, 1);
}

} // namespace Tessel::DataModel::Objects
