#pragma once

#include "foundation/Core/Align.h"
#include "foundation/Core/CEventProvider.h"
#include "gui/Layout/ILayoutOptions.h"

namespace Tessel::Layout {

// The placement record of one child. A copy takes every value, the two
// "position set" flags included, with a changed event of its own.
//
// Threads: the GUI thread.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
  CLayoutOptions() = default;
  CLayoutOptions(const CLayoutOptions& other);
  CLayoutOptions& operator=(const CLayoutOptions&) = delete;

  void SetVAlign(int align) override;
  void SetHAlign(int align) override;
  // Also fires when only the "position set" flag changes, so that a
  // position of 0 becomes explicit.
  void SetHPosition(int position) override;
  void SetVPosition(int position) override;
  void SetWidthRatio(float ratio) override;
  void SetHeightRatio(float ratio) override;
  void SetFlex(float flex) override;
  int GetVAlign() const override { return m_vAlign; }
  int GetHAlign() const override { return m_hAlign; }
  int GetHPosition() const override { return m_hPosition; }
  int GetVPosition() const override { return m_vPosition; }
  float GetWidthRatio() const override { return m_widthRatio; }
  float GetHeightRatio() const override { return m_heightRatio; }
  float GetFlex() const override { return m_flex; }
  Core::IEventProvider& GetChangedEvent() override { return m_changed; }

  // Read by the groups from their own copies.
  bool IsHPositionSet() const { return m_hPositionSet; }
  bool IsVPositionSet() const { return m_vPositionSet; }

private:
  void SetPosition(int& stored, bool& set, int position);
  void SetFloat(float& stored, float value);

  int m_hAlign = Core::Align::kHAlignCenter;
  int m_vAlign = Core::Align::kVAlignCenter;
  int m_hPosition = 0;
  int m_vPosition = 0;
  bool m_hPositionSet = false;
  bool m_vPositionSet = false;
  float m_widthRatio = -1.0f;
  float m_heightRatio = -1.0f;
  float m_flex = 0.0f;
  Core::CEventProvider m_changed;
};

} // namespace Tessel::Layout
