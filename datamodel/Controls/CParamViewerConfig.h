#pragma once

#include "datamodel/Controls/IParamViewerConfig.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Controls {

// The value-to-position mapping of one parameter info, shared by every
// widget axis. It follows the info (not owned; it must outlive the
// configuration or be replaced through SetParamInfo first): each change of
// the info re-reads the range and brings the positions count to the info's
// type. The range and its reciprocals are cached so that the conversions,
// which run on every redraw and mouse move, divide only by the positions
// count. GUI thread only.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
  // Linear response curve, not reversed, not logarithmic, zoom 1, offset 0,
  // fixed positions count; the count is the natural count of the info.
  explicit CParamViewerConfig(Objects::IConstParamInfo& info);
  CParamViewerConfig(const CParamViewerConfig&) = delete;
  CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;
  ~CParamViewerConfig() override;

  // Follows another info: re-reads it, then fires the configuration-changed
  // and the info-changed events.
  void SetParamInfo(Objects::IConstParamInfo& info);
  Objects::IConstParamInfo& GetInfo() const override { return *m_info; }

  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() override { return m_reverseChangedEvent; }

  void SetResponseCurve(int kind) override;
  // A null function or inverse stands for the identity.
  void SetResponseFunction(const Math::IFunction* function, const Math::IFunction* inverse) override;
  void SetLog(bool log) override;

  // A zoom below 1 is stored as 1 (and still counts as a change); a request
  // that is not a number is ignored.
  void SetZoom(float zoom) override;
  float GetZoom() const override { return m_zoom; }
  void SetOffset(float offset) override;
  float GetOffset() const override { return m_offset; }

  void SetFixedPositionsCount(bool fixed) override;
  bool IsFixedPositionsCount() const override { return m_fixedPositionsCount; }
  void SetPositionsCount(int count) override;
  int GetEffectivePositionsCount() const override;
  float GetVisiblePositionsCount() const override;
  void ResetPositionsCount() override;

  float GetDefaultPosition(bool clamp) const override;
  float GetMinPosition(bool clamp) const override;
  float GetMaxPosition(bool clamp) const override;
  float ValueToPosition(float value, bool clamp) const override;
  float PositionToValue(float position) const override;

  Core::IEventProvider& GetConfigChangedEvent() override { return m_configChangedEvent; }
  Core::IEventProvider& GetZoomChangedEvent() override { return m_zoomChangedEvent; }
  Core::IEventProvider& GetOffsetChangedEvent() override { return m_offsetChangedEvent; }
  Core::IEventProvider& GetInfoChangedEvent() override { return m_infoChangedEvent; }

  // Stores the count, brought into the accepted range, without firing.
  virtual void NormalizePositionsCount(int count);

  // The count that suits the info: 2 for the two-state types, the number of
  // integers in the range for integers, -1 (continuous) otherwise.
  int GetNaturalPositionsCount() const;

protected:
  // The count as stored, before the zoom: -1 or at least 1.
  int GetPositionsCount() const { return m_positionsCount; }

private:
  void OnInfoChanged() { UpdateFromInfo(); }
  void UpdateFromInfo();

  int m_positionsCount = -1;
  bool m_reverse = false;
  bool m_log = false;
  Objects::IConstParamInfo* m_info;
  Core::CEventProvider m_reverseChangedEvent;
  Core::CEventProvider m_zoomChangedEvent;
  Core::CEventProvider m_offsetChangedEvent;
  Core::CEventProvider m_configChangedEvent;
  Core::CEventProvider m_infoChangedEvent;
  const Math::IFunction* m_function = nullptr;
  const Math::IFunction* m_inverse = nullptr;
  float m_zoom = 1.0f;
  float m_offset = 0.0f;
  float m_min = 0.0f;
  float m_max = 0.0f;
  float m_inverseRange = 0.0f;
  float m_inverseLogRange = 0.0f;
  // Kept until an info with a non-zero minimum is seen: with a minimum of 0
  // the logarithmic mode gives 0 whatever the ratio.
  float m_ratio = 1.0f;
  float m_zoomOffset = 0.0f;
  float m_inverseZoom = 1.0f;
  Core::TCommand<CParamViewerConfig> m_infoListener{this, &CParamViewerConfig::OnInfoChanged};
  bool m_fixedPositionsCount = true;
};

} // namespace Tessel::DataModel::Controls
