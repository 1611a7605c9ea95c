/*
 * Maps a parameter's value to a position on a widget axis and back. ValueToPosition normalises the
 * value over the range, applies the inverse response curve, the reversal and the snapping to
 * discrete steps, and then the zoom window; PositionToValue undoes these in the opposite order and
 * finally snaps to the parameter's type. Both rely on reciprocals and offsets that the setters and
 * UpdateFromInfo keep in step with the range, zoom and offset. Whoever changes that state must
 * refresh the cached values before firing the configuration-changed event, because listeners may
 * convert at once.
 */
#include "datamodel/Controls/CParamViewerConfig.h"

#include <climits>
#include <cmath>

#include "math/ResponseCurves.h"

namespace Tessel::DataModel::Controls {

namespace {

// Parameter info type codes.
constexpr int kTypeBoolean = 0;
constexpr int kTypeInteger = 1;
constexpr int kTypeContinuous = 2;
constexpr int kTypeTwoState = 3;

// Truncation toward zero that saturates at the int range instead of
// overflowing; a value that is not a number gives the fallback.
int TruncateToInt(double value, int fallback)
{
  // Tested first because every comparison with NaN is false: it would pass both limits below and
  // reach a cast with undefined behaviour.
  if (std::isnan(value))
    return fallback;
  if (value >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (value <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(value);
}

// The index of the step nearest to scaled (a position times the number of
// steps): the product is taken in float, the half added in double.
float NearestStep(float scaled) { return static_cast<float>(std::trunc(static_cast<double>(scaled) + 0.5)); }

// Unlike !=, this is false when either side is NaN, which is how SetZoom and SetOffset ignore such
// requests.
bool Differs(float a, float b) { return a < b || a > b; }

const Math::IFunction& Identity()
{
  const Math::IFunction* function = nullptr;
  const Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(Objects::kParamValueCurveLinear, function, inverse);
  return *function;
}

} // namespace

CParamViewerConfig::CParamViewerConfig(Objects::IConstParamInfo& info) : m_info(&info)
{
  Math::GetResponseCurveFunctions(Objects::kParamValueCurveLinear, m_function, m_inverse);
  m_info->GetChangeEvent().AddListener(m_infoListener);
  // The stored count starts at -1, so this first read takes the info's natural count.
  UpdateFromInfo();
}

CParamViewerConfig::~CParamViewerConfig()
{
  m_info->GetChangeEvent().RemoveListener(&m_infoListener);
}

void CParamViewerConfig::SetParamInfo(Objects::IConstParamInfo& info)
{
  // Must precede the new assignment: afterwards the old info could no longer be reached to drop
  // the listener.
  m_info->GetChangeEvent().RemoveListener(&m_infoListener);
  m_info = &info;
  m_info->GetChangeEvent().AddListener(m_infoListener);
  UpdateFromInfo();
  m_infoChangedEvent.Notify();
}

void CParamViewerConfig::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  m_reverseChangedEvent.Notify();
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetResponseCurve(int kind)
{
  Math::GetResponseCurveFunctions(static_cast<Objects::EParamValueCurve>(kind), m_function, m_inverse);
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetResponseFunction(const Math::IFunction* function, const Math::IFunction* inverse)
{
  m_function = function != nullptr ? function : &Identity();
  m_inverse = inverse != nullptr ? inverse : &Identity();
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetLog(bool log)
{
  if (log == m_log)
    return;
  m_log = log;
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetZoom(float zoom)
{
  // The request, not the limited zoom, is compared: asking for less than 1
  // at zoom 1 stores 1 again and still notifies.
  if (!Differs(zoom, m_zoom))
    return;
  m_zoom = zoom >= 1.0f ? zoom : 1.0f;
  // The part of the zoomed axis that lies before the window. Zoom 4 with offset 0.5 gives 1.5, so
  // positions 0 to 1 show the stretch from 0.375 to 0.625 of the full axis.
  m_zoomOffset = (m_zoom - 1.0f) * m_offset;
  m_inverseZoom = 1.0f / m_zoom;
  m_zoomChangedEvent.Notify();
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetOffset(float offset)
{
  if (!Differs(offset, m_offset))
    return;
  m_offset = offset;
  // At zoom 1 this is 0: the offset is remembered but moves nothing until the zoom grows.
  m_zoomOffset = offset * (m_zoom - 1.0f);
  m_offsetChangedEvent.Notify();
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetFixedPositionsCount(bool fixed)
{
  if (fixed == m_fixedPositionsCount)
    return;
  m_fixedPositionsCount = fixed;
  m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetPositionsCount(int count)
{
  // Stored counts are compared, not the request: asking for 5 on a two-state parameter already at
  // 2 is brought back to 2 and stays silent.
  const int previous = m_positionsCount;
  NormalizePositionsCount(count);
  if (m_positionsCount != previous)
    m_configChangedEvent.Notify();
}

int CParamViewerConfig::GetEffectivePositionsCount() const
{
  // A continuous configuration stays continuous at any zoom: scaling -1 like
  // a count would give a negative "discrete" count.
  if (m_fixedPositionsCount || m_positionsCount < 0)
    return m_positionsCount;
  // The steps between positions are scaled, not the positions: 11 at zoom 2.5 gives 10 * 2.5 + 1 =
  // 26.
  const float scaled = static_cast<float>(m_positionsCount - 1) * m_zoom + 1.0f;
  return TruncateToInt(scaled, m_positionsCount);
}

float CParamViewerConfig::GetVisiblePositionsCount() const
{
  if (m_positionsCount < 0)
    return -1.0f;
  // How many positions fit in the window: a fixed count of 11 at zoom 2.5 shows 10 * 0.4 + 1 = 5,
  // while a count that grows with the zoom stays near 11.
  return static_cast<float>(GetEffectivePositionsCount() - 1) * m_inverseZoom + 1.0f;
}

void CParamViewerConfig::ResetPositionsCount()
{
  SetPositionsCount(GetNaturalPositionsCount());
}

float CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
  return ValueToPosition(m_info->GetDefault(), clamp);
}

float CParamViewerConfig::GetMinPosition(bool clamp) const
{
  // Reversal puts the maximum at the low end of the axis, so the two limits trade places here and
  // in GetMaxPosition.
  return ValueToPosition(m_reverse ? m_info->GetMax() : m_info->GetMin(), clamp);
}

float CParamViewerConfig::GetMaxPosition(bool clamp) const
{
  return ValueToPosition(m_reverse ? m_info->GetMin() : m_info->GetMax(), clamp);
}

float CParamViewerConfig::ValueToPosition(float value, bool clamp) const
{
  float normalized;
  if (m_log)
    normalized = m_min != 0.0f ? std::log(value / m_min) * m_inverseLogRange : 0.0f;
  else
    normalized = (value - m_min) * m_inverseRange;

  float position = m_inverse->Evaluate(normalized);
  if (m_reverse)
    position = 1.0f - position;

  if (m_positionsCount != -1)
  {
    // Snapping comes before the zoom, so the steps belong to the whole axis and not to the window.
    // With 5 positions, 0.6 becomes 2.4 steps, then step 2, then 0.5. A count of 1 has no steps,
    // and skipping the division avoids 0 / 0.
    const int count = GetEffectivePositionsCount();
    const float steps = static_cast<float>(count - 1);
    const float step = NearestStep(steps * position);
    position = count >= 2 ? step / steps : step;
  }

  position = position * m_zoom - m_zoomOffset;

  if (clamp)
  {
    if (position >= 1.0f)
      position = 1.0f;
    // The negated test also turns NaN into 0.
    if (!(position > 0.0f))
      position = 0.0f;
  }
  return position;
}

float CParamViewerConfig::PositionToValue(float position) const
{
  // Undoes the zoom first. The position is not limited here, so one outside 0 to 1 is carried on
  // as it is.
  float normalized = (position + m_zoomOffset) * m_inverseZoom;

  const int count = GetEffectivePositionsCount();
  if (count >= 2)
  {
    const float steps = static_cast<float>(count - 1);
    normalized = NearestStep(normalized * steps) / steps;
  }
  else if (count == 1)
    normalized = 0.0f;

  const float shaped = m_function->Evaluate(m_reverse ? 1.0f - normalized : normalized);

  // The logarithmic form moves by equal ratios: from 20 to 20000, a shaped 0.5 gives 20 *
  // 1000^0.5, about 632.
  const float value = m_log ? m_min * std::pow(m_ratio, shaped) : m_min + (m_max - m_min) * shaped;

  switch (m_info->GetType())
  {
  case kTypeContinuous:
    return value;
  case kTypeBoolean:
  case kTypeTwoState:
    // Half the width of the range, not its midpoint: ranges that do not
    // start at 0 snap on this threshold by design.
    return value > (m_max - m_min) * 0.5f ? m_info->GetMax() : m_info->GetMin();
  default:
  {
    // Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    const double wide = value;
    const double rounded = wide > 0.0 ? std::trunc(wide + 0.5) : std::trunc(wide - 0.5);
    // Adding 0 makes a rounded -0 plain 0, which the value's text would
    // otherwise show as "-0".
    return static_cast<float>(rounded + 0.0);
  }
  }
}

void CParamViewerConfig::NormalizePositionsCount(int count)
{
  if (m_info->GetType() != kTypeContinuous)
  {
    // An integer range of 0 to 10 has 11 positions: 20 and -1 both become 11, while 5 is kept. A
    // type without a natural count gets -1 here, whatever was asked.
    const int natural = GetNaturalPositionsCount();
    if (count > natural || count < 0)
      count = natural;
  }
  if (count == m_positionsCount)
    return;
  if (count == 0)
    m_positionsCount = 1;
  else if (count < 0)
    m_positionsCount = -1;
  else
    m_positionsCount = count;
}

int CParamViewerConfig::GetNaturalPositionsCount() const
{
  switch (m_info->GetType())
  {
  case kTypeBoolean:
  case kTypeTwoState:
    return 2;
  case kTypeInteger:
    // Both ends count, so 0 to 127 gives 128. A NaN range falls back to continuous.
    return TruncateToInt(m_info->GetMax() + 1.0f - m_info->GetMin(), -1);
  default:
    return -1;
  }
}

void CParamViewerConfig::UpdateFromInfo()
{
  const int natural = GetNaturalPositionsCount();
  const int stored = m_positionsCount;
  // A discrete count survives a change of info if it still fits: 5 stays 5 when 11 are possible,
  // 128 drops to 11. The test for -1 keeps a continuous info from discarding a chosen count.
  const bool takeNatural = stored == -1 || (natural != -1 && natural < stored);
  NormalizePositionsCount(takeNatural ? natural : stored);

  m_min = m_info->GetMin();
  m_max = m_info->GetMax();
  // Zero is the fallback for an empty or NaN range: finite values then normalise to 0 instead of
  // being divided by zero.
  m_inverseRange = 0.0f;
  m_inverseLogRange = 0.0f;

  const float range = m_max - m_min;
  if (range != 0.0f && !std::isnan(range))
    m_inverseRange = 1.0f / range;

  if (m_min != 0.0f)
  {
    m_ratio = m_max / m_min;
    if (m_ratio != 1.0f && !std::isnan(m_ratio))
      m_inverseLogRange = 1.0f / std::log(m_ratio);
  }

  // Fires even if nothing differs, and last, since NormalizePositionsCount is silent and the range
  // is cached only by now.
  m_configChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Controls
