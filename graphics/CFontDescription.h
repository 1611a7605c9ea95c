#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "graphics/IFontDescription.h"

namespace Tessel::Graphics {

// An observable font description. Every setter compares first and, on a real
// change only, stores the value and notifies the change event once (a null
// face name counts as the empty one; the escapement changes only for a value
// that compares less or greater, so NaN never counts as a change).
//
// Threads: the GUI thread.
class CFontDescription : public virtual IFontDescription
{
public:
  // Face "", width 0, height 0, quality 1, weight 400, no style flags,
  // escapement 0.
  CFontDescription();
  explicit CFontDescription(const IFontDescription& source);
  // The fields only; the copy's change event has no listeners.
  CFontDescription(const CFontDescription& other);
  CFontDescription& operator=(const CFontDescription&) = delete;

  void SetFaceName(const char* name) override;
  const char* GetFaceName() const override { return m_faceName.GetString(); }
  void SetWidth(int width) override;
  int GetWidth() const override { return m_width; }
  void SetHeight(int height) override;
  int GetHeight() const override { return m_height; }
  void SetQuality(int quality) override;
  int GetQuality() const override { return m_quality; }
  void SetWeight(int weight) override;
  int GetWeight() const override { return m_weight; }
  void SetItalic(bool italic) override;
  bool GetItalic() const override { return m_italic; }
  void SetUnderline(bool underline) override;
  bool GetUnderline() const override { return m_underline; }
  void SetReservedStyle(bool reserved) override;
  bool GetReservedStyle() const override { return m_reservedStyle; }
  void SetEscapement(float degrees) override;
  float GetEscapement() const override { return m_escapement; }

  // Takes all nine fields of the source, with one change event, unless they
  // are all equal already.
  virtual void CopyFrom(const IFontDescription& source);
  virtual void CopyFrom(const CFontDescription& source);
  void ResetToDefaults();

  // Whether all nine fields are equal.
  bool Equals(const IFontDescription& other) const;

  Core::CEventProvider& GetChangedEvent() { return m_changed; }

private:
  Core::CCharString m_faceName;
  int m_width = 0;
  int m_height = 0;
  int m_quality = 1;
  int m_weight = 400;
  bool m_italic = false;
  bool m_underline = false;
  bool m_reservedStyle = false;
  float m_escapement = 0.0f;
  Core::CEventProvider m_changed;
};

} // namespace Tessel::Graphics
