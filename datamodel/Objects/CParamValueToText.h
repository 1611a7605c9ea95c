#pragma once

#include "datamodel/Objects/IParamValueToText.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::DataModel::Objects {

// Shows a value through a text template whose "{value}" key is replaced by
// the number, printed with a printf format, optionally rounded to significant
// digits and scaled to an engineering prefix ("1.50k", "0.50m").
//
// Formats come from skins and model files: only a format with exactly one
// floating conversion (flags, width and precision allowed, "%%" allowed) is
// used; any other is reported once and printed as kDefaultFormat instead.
// Numbers are printed in the "C" locale.
class CParamValueToText : public virtual IParamValueToText
{
public:
  // The format used in place of a rejected one.
  static constexpr const char* kDefaultFormat = "%.2f";

  // Significant digits start off (-1).
  CParamValueToText(const char* format, bool usePrefix, const char* textTemplate);
  // Copies the settings; the copy's change event starts without listeners.
  CParamValueToText(const CParamValueToText& other);
  CParamValueToText& operator=(const CParamValueToText&) = delete;

  // Final: AppendText must give the same text.
  void ValueToText(float value, char** text) const final;
  // Appends the same text to output: a caller that keeps output spares the
  // new buffer of each value.
  void AppendText(Core::CCharString& output, float value) const { ExpandTemplate(output, value); }
  IParamValueToText* Clone() const override;

  // Each setter fires the change event when the setting really changes.
  void SetTemplate(const char* textTemplate);
  void SetFormat(const char* format);
  void SetUsePrefix(bool usePrefix);
  // 0 or less turns rounding off.
  void SetSignificantDigits(int digits);

  Core::IEventProvider& GetChangeEvent() { return m_changeEvent; }

  // Appends value as one number: rounded, printed, then its prefix.
  void FormatNumber(Core::CCharString& output, float value) const;

  // True when format holds exactly one floating conversion and nothing else
  // that would read an argument.
  static bool IsSafeFormat(const char* format);

protected:
  // Appends the expansion of the key (braces included, length characters)
  // and returns true when the key is known; unknown keys are copied as they
  // stand by the caller.
  virtual bool AppendKey(Core::CCharString& output, const char* key, int length, float value) const;
  void ExpandTemplate(Core::CCharString& output, float value) const;
  // Hands text out as a new[] buffer, never null.
  static char* HandOut(Core::CCharString& text);
  static bool IsKey(const char* key, int length, const char* name);

  void NotifyChange() const { m_changeEvent.Notify(); }

private:
  void CheckFormat();
  const char* GetUsableFormat() const { return m_formatSafe ? m_format.GetString() : kDefaultFormat; }

  Core::CCharString m_template;
  Core::CCharString m_format;
  bool m_usePrefix;
  Core::CEventProvider m_changeEvent;
  int m_significantDigits = -1;
  bool m_formatSafe = false;
};

} // namespace Tessel::DataModel::Objects
