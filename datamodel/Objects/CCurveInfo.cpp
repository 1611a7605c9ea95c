#include "datamodel/Objects/CCurveInfo.h"

#include <cstring>

#include "math/CConstantFunction.h"

namespace Tessel::DataModel::Objects {

namespace {

std::unique_ptr<char[]> CopyText(const char* text)
{
  if (text == nullptr)
    return nullptr;
  const size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

} // namespace

CCurveInfo::CCurveInfo(const char* name, const char* description)
  : m_name(CopyText(name)),
    m_description(CopyText(description)),
    m_axisChangeCommand(this, &CCurveInfo::OnAxisInfoChanged)
{
  ConnectAxes();
}

CCurveInfo::CCurveInfo(const CCurveInfo& other) : CCurveInfo(static_cast<const IConstCurveInfo&>(other)) {}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
  : m_name(CopyText(other.GetName())),
    m_description(CopyText(other.GetDescription())),
    m_axisChangeCommand(this, &CCurveInfo::OnAxisInfoChanged),
    m_defaultFunction(other.GetDefaultFunction().Clone())
{
  // Copied before the handler listens: the copies fire nothing outward.
  m_xInfo.CopyFrom(other.GetXInfo());
  m_yInfo.CopyFrom(other.GetYInfo());
  ConnectAxes();
}

CCurveInfo::~CCurveInfo() { DisconnectAxes(); }

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
  CopyFrom(other);
  return *this;
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& other)
{
  CopyFrom(other);
  return *this;
}

const Math::IFunction& CCurveInfo::GetDefaultFunction() const
{
  if (m_defaultFunction != nullptr)
    return *m_defaultFunction;
  if (m_defaultConstant == nullptr)
    m_defaultConstant = std::make_unique<Math::CConstantFunction>(m_yInfo.GetDefault());
  return *m_defaultConstant;
}

// The new text is copied before the old one goes: name may point into it.
void CCurveInfo::SetName(const char* name)
{
  m_name = CopyText(name);
  m_changeEvent.Notify();
}

void CCurveInfo::SetDescription(const char* description)
{
  m_description = CopyText(description);
  m_changeEvent.Notify();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& other)
{
  // The axis copies below must not run the handler: one event at the end.
  DisconnectAxes();
  m_xInfo.CopyFrom(other.GetXInfo());
  m_yInfo.CopyFrom(other.GetYInfo());
  m_description = CopyText(other.GetDescription());
  m_name = CopyText(other.GetName());
  // Cloned before anything is released: other may be this info, whose
  // default lives in the very fields replaced here.
  std::unique_ptr<const Math::IFunction> defaultFunction(other.GetDefaultFunction().Clone());
  m_defaultConstant.reset();
  m_defaultFunction = std::move(defaultFunction);
  ConnectAxes();
  m_changeEvent.Notify();
}

// Removing first keeps a single registration per axis however often this
// runs.
void CCurveInfo::ConnectAxes()
{
  DisconnectAxes();
  m_xInfo.GetChangeEvent().AddListener(m_axisChangeCommand);
  m_yInfo.GetChangeEvent().AddListener(m_axisChangeCommand);
}

void CCurveInfo::DisconnectAxes()
{
  m_xInfo.GetChangeEvent().RemoveListener(&m_axisChangeCommand);
  m_yInfo.GetChangeEvent().RemoveListener(&m_axisChangeCommand);
}

// The explicit default, when there is one, does not follow the axes.
void CCurveInfo::OnAxisInfoChanged()
{
  m_defaultConstant.reset();
  m_changeEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
