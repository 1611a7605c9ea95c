/*
 * Keeps the settings that groups share and turns measured content into a group's size. A setter
 * that really changes a value calls Invalidate; UpdateSize has the derived class measure through
 * ComputeContentSize, then takes the content's or the fixed length on each axis. The static
 * helpers do the arithmetic for one child or one axis.
 */
#include "gui/Layout/CBaseGroupLayoutCell.h"

#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/LayoutArithmetic.h"

namespace Tessel::Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin)
  : m_invalidateCommand(this, &CBaseGroupLayoutCell::Invalidate), m_hMargin(hMargin), m_vMargin(vMargin)
{
}

void CBaseGroupLayoutCell::UpdateSize()
{
  // A clean group returns before its children are visited, so a child's change is measured here
  // only once this group is dirty too.
  if (!GetDirty().IsDirty())
    return;
  ComputeContentSize(true);
  SetSize(Core::C2DSize(m_autoWidth ? m_contentSize.width : m_fixedSize.width,
                        m_autoHeight ? m_contentSize.height : m_fixedSize.height));
  GetDirty().ClearDirty();
}

template <typename T>
void CBaseGroupLayoutCell::Change(T& stored, const T& value)
{
  if (stored == value)
    return;
  stored = value;
  Invalidate();
}

void CBaseGroupLayoutCell::SetInternalAlignment(const std::pair<int, int>& alignment)
{
  // Both axes are compared first, so changing the two together invalidates once.
  if (alignment.first == m_internalHAlign && alignment.second == m_internalVAlign)
    return;
  m_internalHAlign = alignment.first;
  m_internalVAlign = alignment.second;
  Invalidate();
}

void CBaseGroupLayoutCell::SetInternalHAlign(int align) { Change(m_internalHAlign, align); }

void CBaseGroupLayoutCell::SetInternalVAlign(int align) { Change(m_internalVAlign, align); }

void CBaseGroupLayoutCell::SetAutoWidth(bool automatic) { Change(m_autoWidth, automatic); }

void CBaseGroupLayoutCell::SetAutoHeight(bool automatic) { Change(m_autoHeight, automatic); }

void CBaseGroupLayoutCell::SetAutoSize(bool automatic)
{
  // Both flags follow, whichever of them differed.
  if (automatic == m_autoWidth && automatic == m_autoHeight)
    return;
  m_autoWidth = automatic;
  m_autoHeight = automatic;
  Invalidate();
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size) { Change(m_fixedSize, size); }

void CBaseGroupLayoutCell::SetHMargin(int margin) { Change(m_hMargin, margin); }

void CBaseGroupLayoutCell::SetVMargin(int margin) { Change(m_vMargin, margin); }

Core::C2DSize CBaseGroupLayoutCell::GetContribution(ILayoutCell& child, const CLayoutOptions& options,
                                                    bool recurse)
{
  // Used for the second measure, during layout: ratio axes hold real lengths by then and count in
  // full.
  if (!recurse)
    return child.GetSize();
  child.UpdateSize();
  Core::C2DSize size = child.GetSize();
  // A ratio is applied at layout time, from the group's size: it adds
  // nothing to the content.
  if (options.GetWidthRatio() >= 0)
    size.width = 0;
  if (options.GetHeightRatio() >= 0)
    size.height = 0;
  return size;
}

bool CBaseGroupLayoutCell::HasRatio(const CLayoutOptions& options)
{
  return options.GetWidthRatio() >= 0 || options.GetHeightRatio() >= 0;
}

bool CBaseGroupLayoutCell::ResizeByRatios(ILayoutCell& child, const CLayoutOptions& options, float width, float height)
{
  const Core::C2DSize current = child.GetSize();
  Core::C2DSize wanted = current;
  // A ratio of 0 counts as set and gives length 0; a negative one leaves the axis alone. Half of
  // 201 is 100.5 and becomes 100.
  if (options.GetWidthRatio() >= 0)
    wanted.width = TruncateToInt(width * options.GetWidthRatio());
  if (options.GetHeightRatio() >= 0)
    wanted.height = TruncateToInt(height * options.GetHeightRatio());
  if (wanted == current)
    return false;
  child.SetSize(wanted);
  return true;
}

int CBaseGroupLayoutCell::GetInternalOffset(int align, int length, int contentLength)
{
  if (length == contentLength)
    return 0;
  // Content longer than the group gives a negative offset: length 100 with content 140 starts at
  // -20 centred and at -40 for the end.
  const std::int64_t spare = std::int64_t{length} - contentLength;
  if (align == 1)
    return ClampToInt(spare / 2);
  if (align == 2)
    return ClampToInt(spare);
  return 0;
}

} // namespace Tessel::Layout
