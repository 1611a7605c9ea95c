/*
 * Holds the fields of a font and raises a change event when a write really alters something. The
 * setters compare, store and notify; copying and resetting end in the CopyFrom that takes the
 * interface, which writes the fields together and notifies after the last one. Equals, that
 * CopyFrom and the copy constructor each name every field, so a new field has to be added to all
 * three.
 */
#include "graphics/CFontDescription.h"

#include <cmath>

namespace Tessel::Graphics {

namespace {

// Only an ordered, unequal pair is a different escapement.
bool Differ(float a, float b)
{
  // Unlike !=, this is false when either side is NaN: 0 against 90 differs, 0 against NaN does
  // not.
  return std::islessgreater(a, b);
}

template <typename T>
bool Store(T& field, T value)
{
  if (field == value)
    return false;
  field = value;
  return true;
}

} // namespace

CFontDescription::CFontDescription() = default;

CFontDescription::CFontDescription(const IFontDescription& source)
{
  // Nobody can listen during construction, so an event raised here reaches no one.
  CopyFrom(source);
}

CFontDescription::CFontDescription(const CFontDescription& other)
  : IFontDescription()
  , m_faceName(other.m_faceName)
  , m_width(other.m_width)
  , m_height(other.m_height)
  , m_quality(other.m_quality)
  , m_weight(other.m_weight)
  , m_italic(other.m_italic)
  , m_underline(other.m_underline)
  , m_reservedStyle(other.m_reservedStyle)
  , m_escapement(other.m_escapement)
{
}

void CFontDescription::SetFaceName(const char* name)
{
  if (m_faceName == name)
    return;
  m_faceName = name;
  m_changed.Notify();
}

void CFontDescription::SetWidth(int width)
{
  if (Store(m_width, width))
    m_changed.Notify();
}

void CFontDescription::SetHeight(int height)
{
  if (Store(m_height, height))
    m_changed.Notify();
}

void CFontDescription::SetQuality(int quality)
{
  if (Store(m_quality, quality))
    m_changed.Notify();
}

void CFontDescription::SetWeight(int weight)
{
  if (Store(m_weight, weight))
    m_changed.Notify();
}

void CFontDescription::SetItalic(bool italic)
{
  if (Store(m_italic, italic))
    m_changed.Notify();
}

void CFontDescription::SetUnderline(bool underline)
{
  if (Store(m_underline, underline))
    m_changed.Notify();
}

void CFontDescription::SetReservedStyle(bool reserved)
{
  if (Store(m_reservedStyle, reserved))
    m_changed.Notify();
}

void CFontDescription::SetEscapement(float degrees)
{
  if (!Differ(m_escapement, degrees))
    return;
  m_escapement = degrees;
  m_changed.Notify();
}

bool CFontDescription::Equals(const IFontDescription& other) const
{
  return m_faceName == other.GetFaceName() && m_width == other.GetWidth() && m_height == other.GetHeight() &&
         m_quality == other.GetQuality() && m_weight == other.GetWeight() && m_italic == other.GetItalic() &&
         m_underline == other.GetUnderline() && m_reservedStyle == other.GetReservedStyle() &&
         !Differ(m_escapement, other.GetEscapement());
}

void CFontDescription::CopyFrom(const IFontDescription& source)
{
  // Besides sparing listeners an event without a change, this makes copying an object onto itself
  // do nothing.
  if (Equals(source))
    return;
  // The fields are written directly because the setters could raise up to nine events and show
  // listeners a half-copied description.
  m_escapement = source.GetEscapement();
  m_faceName = source.GetFaceName();
  m_height = source.GetHeight();
  m_italic = source.GetItalic();
  m_quality = source.GetQuality();
  m_reservedStyle = source.GetReservedStyle();
  m_underline = source.GetUnderline();
  m_weight = source.GetWeight();
  m_width = source.GetWidth();
  m_changed.Notify();
}

void CFontDescription::CopyFrom(const CFontDescription& source)
{
  // Without the cast this overload would choose itself and never return.
  CopyFrom(static_cast<const IFontDescription&>(source));
}

void CFontDescription::ResetToDefaults()
{
  // Passes through the comparison in CopyFrom, so a description already at its defaults raises no
  // event.
  CopyFrom(CFontDescription());
}

} // namespace Tessel::Graphics
