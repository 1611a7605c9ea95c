/*
 * Arranges child cells in a row, a column or a stack. The children sit in an ordered list of
 * entries with their options, and m_insertion marks where the next one goes. Measuring adds up
 * lengths along a line and takes the largest across it; a stack takes the largest on both axes.
 * DoLayout then works within the size the group already has: ratios first, then flex for lines,
 * then positions. That order matters, because flex and placement read the content size that the
 * step before may have changed.
 */
#include "gui/Layout/CGroupLayoutCell.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "gui/Layout/LayoutArithmetic.h"

namespace Tessel::Layout {

namespace {

// The group's own margins and alignment, read past any override: a cell that
// passes those accessors on to an inner group still lays out its own
// children by its own values.
int OwnHMargin(const CBaseGroupLayoutCell& group) { return group.CBaseGroupLayoutCell::GetHMargin(); }
int OwnVMargin(const CBaseGroupLayoutCell& group) { return group.CBaseGroupLayoutCell::GetVMargin(); }
int OwnInternalHAlign(const CBaseGroupLayoutCell& group) { return group.CBaseGroupLayoutCell::GetInternalHAlign(); }
int OwnInternalVAlign(const CBaseGroupLayoutCell& group) { return group.CBaseGroupLayoutCell::GetInternalVAlign(); }

// One axis of a size or point: along the group's axis or across it.
int Along(const Core::C2DSize& size, bool horizontal) { return horizontal ? size.width : size.height; }
int Across(const Core::C2DSize& size, bool horizontal) { return horizontal ? size.height : size.width; }

// A child's place on one axis from its own alignment: the start and the end
// keep the margin, the centre ignores it, and an unknown value is absolute 0.
std::int64_t AlignInGroup(int align, int origin, int length, int margin, int childLength)
{
  // With origin 10, length 100, margin 5 and a child of 20, the start gives 15, the centre 50 and
  // the end 85.
  switch (align)
  {
    case 0:
      return std::int64_t{origin} + margin;
    case 1:
      return origin + (std::int64_t{length} - childLength) / 2;
    case 2:
      return std::int64_t{origin} + length - margin - childLength;
    default:
      return 0;
  }
}

// How far a child reaches on an axis where it does not follow the others:
// from an explicit position plus one margin, else between both margins.
std::int64_t ExtentAcross(bool positionSet, int position, int margin, int length)
{
  // With margin 5 and length 20 the extent is 30; with an explicit position of 40 it is 65.
  return positionSet ? std::int64_t{position} + margin + length : std::int64_t{length} + 2 * std::int64_t{margin};
}

// Flex weights that are not numbers share nothing.
float UsableFlex(const CLayoutOptions& options)
{
  // One infinite or NaN weight would spoil the whole sum, and ApplyFlex would then give no child a
  // share.
  const float flex = options.GetFlex();
  return std::isfinite(flex) ? flex : 0.0f;
}

} // namespace

CGroupLayoutCell::CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing,
                                   int layoutType)
  : CBaseGroupLayoutCell(hMargin, vMargin), m_insertion(m_entries.end()), m_spacing(spacing), m_layoutType(layoutType)
{
  // Both axes start out automatic, so this size takes effect on an axis only after its automatic
  // flag is turned off.
  CBaseGroupLayoutCell::SetFixedSize(Core::C2DSize(fixedWidth, fixedHeight));
}

CGroupLayoutCell::~CGroupLayoutCell()
{
  // Released here, while the base's invalidate command, which the children's options notify, still
  // exists.
  for (CLayoutEntry& entry : m_entries)
    entry.Release(GetInvalidateCommand(), true);
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* child, const CLayoutOptions& options, int owned)
{
  if (child == nullptr)
    return nullptr;
  // The new entry goes before m_insertion, which stays where it was, so successive calls keep
  // their order: with A, B, C and B current, adding D and then E gives A, B, D, E, C.
  const Entries::iterator entry = m_entries.emplace(m_insertion, child, options, owned);
  child->SetParent(this);
  Invalidate();
  // From here on, a change made through the returned options runs Invalidate on this group.
  entry->GetOptions().GetChangedEvent().AddListener(GetInvalidateCommand());
  return &entry->GetOptions();
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* child, bool deleteIfOwned)
{
  const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [child](const CLayoutEntry& e) { return e.GetChild() == child; });
  // Reset before the erase, since m_insertion may point at the very entry that goes and would be
  // left invalid. The reset happens even when the child is not found, so the next AddCell appends.
  m_insertion = m_entries.end();
  if (entry == m_entries.end())
    return;
  entry->Release(GetInvalidateCommand(), deleteIfOwned);
  m_entries.erase(entry);
  Invalidate();
}

void CGroupLayoutCell::SetCurrentCell(ILayoutCell* cell)
{
  if (cell == nullptr)
  {
    // Null puts the insertion point at the front, so the next cell added becomes the first.
    m_insertion = m_entries.begin();
    return;
  }
  const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [cell](const CLayoutEntry& e) { return e.GetChild() == cell; });
  // New cells go right after the found one; a cell that is not in the group means appending at the
  // end.
  m_insertion = entry == m_entries.end() ? entry : std::next(entry);
}

ILayoutCell* CGroupLayoutCell::GetCurrentCell() const
{
  // The current cell is the one just before the insertion point, so null stands for an empty group
  // as well as for insertion at the front.
  if (m_insertion == m_entries.begin())
    return nullptr;
  return std::prev(m_insertion)->GetChild();
}

void CGroupLayoutCell::Clear()
{
  // Taken out of the group first: a sub-group that re-lays out while it is
  // emptied finds this group empty, never half-freed.
  Entries entries;
  entries.splice(entries.begin(), m_entries);
  // Splicing moves the list nodes themselves, so an insertion point on one of them would now
  // belong to the local list.
  m_insertion = m_entries.end();
  for (CLayoutEntry& entry : entries)
  {
    ILayoutCell* child = entry.GetChild();
    child->SetParent(nullptr);
    child->Clear();
    // Comes last for the child, because the release may delete it and the calls above still need
    // it.
    entry.Release(GetInvalidateCommand(), true);
  }
  entries.clear();
  Invalidate();
}

void CGroupLayoutCell::EnableLayout(bool enable)
{
  // The children switch first, so the base call finds them already in the new state.
  for (CLayoutEntry& entry : m_entries)
    entry.GetChild()->EnableLayout(enable);
  CBaseGroupLayoutCell::EnableLayout(enable);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
  if (spacing == m_spacing)
    return;
  m_spacing = spacing;
  Invalidate();
}

void CGroupLayoutCell::SetLayoutType(int layoutType)
{
  if (layoutType == m_layoutType)
    return;
  m_layoutType = layoutType;
  Invalidate();
}

void CGroupLayoutCell::ComputeContentSize(bool recurse)
{
  switch (m_layoutType)
  {
    case kLayoutHorizontal:
      ComputeRowSize(recurse, true);
      break;
    case kLayoutVertical:
      ComputeRowSize(recurse, false);
      break;
    case kLayoutStack:
      ComputeStackSize(recurse);
      break;
    default:
      // An unknown type measures as one margin on each axis, and DoLayout places no children for
      // it.
      SetContentSize(Core::C2DSize(OwnHMargin(*this), OwnVMargin(*this)));
      break;
  }
}

// Sums the visible children along the axis. With margin 10, spacing 5 and children of 30 and 40,
// the sum runs 10, 45, 90, then drops the last spacing to 85 and adds the far margin for 95.
void CGroupLayoutCell::ComputeRowSize(bool recurse, bool horizontal)
{
  const int marginAlong = horizontal ? OwnHMargin(*this) : OwnVMargin(*this);
  const int marginAcross = horizontal ? OwnVMargin(*this) : OwnHMargin(*this);
  std::int64_t along = marginAlong;
  std::int64_t across = 0;
  bool anyVisible = false;
  for (const CLayoutEntry& entry : m_entries)
  {
    ILayoutCell& child = *entry.GetChild();
    if (!child.IsVisible())
      continue;
    const CLayoutOptions& options = entry.GetOptions();
    const Core::C2DSize contribution = GetContribution(child, options, recurse);
    const int childAlong = Along(contribution, horizontal);
    const int childAcross = Across(contribution, horizontal);
    // An explicit position replaces the running sum instead of adding to it, and the next child
    // follows on from there, just as the cursor does in PlaceInLine.
    if (horizontal ? options.IsHPositionSet() : options.IsVPositionSet())
      along = std::int64_t{horizontal ? options.GetHPosition() : options.GetVPosition()} + childAlong;
    else
      along += childAlong;
    along += m_spacing;
    const std::int64_t extent =
      horizontal ? ExtentAcross(options.IsVPositionSet(), options.GetVPosition(), marginAcross, childAcross)
                 : ExtentAcross(options.IsHPositionSet(), options.GetHPosition(), marginAcross, childAcross);
    // The first visible child sets the value outright, so a negative extent, possible with a
    // negative position, is not raised to 0.
    across = anyVisible ? std::max(across, extent) : extent;
    anyVisible = true;
  }
  // Each visible child added a spacing after itself, so the last one is taken back. With no
  // visible child there is none to take back, and the content is two margins along and 0 across.
  if (anyVisible)
    along -= m_spacing;
  along += marginAlong;
  const int a = ClampToInt(along);
  const int c = ClampToInt(across);
  SetContentSize(horizontal ? Core::C2DSize(a, c) : Core::C2DSize(c, a));
}

void CGroupLayoutCell::ComputeStackSize(bool recurse)
{
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool anyVisible = false;
  for (const CLayoutEntry& entry : m_entries)
  {
    ILayoutCell& child = *entry.GetChild();
    if (!child.IsVisible())
      continue;
    const CLayoutOptions& options = entry.GetOptions();
    const Core::C2DSize contribution = GetContribution(child, options, recurse);
    const std::int64_t w =
      ExtentAcross(options.IsHPositionSet(), options.GetHPosition(), OwnHMargin(*this), contribution.width);
    const std::int64_t h =
      ExtentAcross(options.IsVPositionSet(), options.GetVPosition(), OwnVMargin(*this), contribution.height);
    width = anyVisible ? std::max(width, w) : w;
    height = anyVisible ? std::max(height, h) : h;
    anyVisible = true;
  }
  // A stack without visible children measures (0, 0), with no margins, unlike an empty line.
  SetContentSize(Core::C2DSize(ClampToInt(width), ClampToInt(height)));
}

void CGroupLayoutCell::DoLayout(const Core::C2DRectangle& rectangle)
{
  const Core::C2DPoint origin(rectangle.x, rectangle.y);
  SetOrigin(origin);
  // Only the corner of the rectangle is used. The lengths come from the group's own size, which
  // must therefore be set before layout.
  const Core::C2DSize size = GetSize();
  float flexSum = 0.0f;
  ApplyRatios(size, flexSum);
  switch (m_layoutType)
  {
    case kLayoutHorizontal:
    case kLayoutVertical:
      ApplyFlex(size, flexSum);
      PlaceInLine(origin, size, m_layoutType == kLayoutHorizontal);
      break;
    // Children of a stack do not divide a length between them, so ratios apply here but flex does
    // not.
    case kLayoutStack:
      PlaceInStack(origin, size);
      break;
    default:
      break;
  }
}

void CGroupLayoutCell::ApplyRatios(const Core::C2DSize& size, float& flexSum)
{
  // Ratios share the length between the margins, with spacing not taken off: a width of 220 with
  // margins of 10 leaves 200, so two children at 0.5 get 100 each, and a spacing of 5 brings the
  // content to 225.
  const float innerWidth = static_cast<float>(std::int64_t{size.width} - 2 * std::int64_t{OwnHMargin(*this)});
  const float innerHeight = static_cast<float>(std::int64_t{size.height} - 2 * std::int64_t{OwnVMargin(*this)});
  // The measure left ratio children out: once sized they count, also when
  // they already had their share.
  bool anyRatio = false;
  flexSum = 0.0f;
  for (CLayoutEntry& entry : m_entries)
  {
    ILayoutCell& child = *entry.GetChild();
    if (!child.IsVisible())
      continue;
    ResizeByRatios(child, entry.GetOptions(), innerWidth, innerHeight);
    anyRatio |= HasRatio(entry.GetOptions());
    flexSum += UsableFlex(entry.GetOptions());
  }
  // Measured without recursion: with it, ratio axes would count as 0 again and the children would
  // be asked to update the sizes just given to them.
  if (anyRatio)
    ComputeContentSize(false);
}

void CGroupLayoutCell::ApplyFlex(const Core::C2DSize& size, float flexSum)
{
  const bool horizontal = m_layoutType == kLayoutHorizontal;
  const int length = Along(size, horizontal);
  const int contentLength = Along(GetContentSize(), horizontal);
  // Weights of opposite sign can cancel out to 0, and large ones can overflow the sum; neither can
  // serve as the divisor below.
  if (flexSum == 0.0f || !std::isfinite(flexSum) || length == contentLength)
    return;
  // Negative when the content is longer than the group; positive weights then shrink their
  // children.
  const float step = static_cast<float>(std::int64_t{length} - contentLength) / flexSum;
  float carry = 0.0f;
  bool resized = false;
  for (CLayoutEntry& entry : m_entries)
  {
    ILayoutCell& child = *entry.GetChild();
    const float flex = UsableFlex(entry.GetOptions());
    if (!child.IsVisible() || flex == 0.0f)
      continue;
    // The carry passes each share's rounding on to the next, so the shares
    // add up to the spare length.
    const float share = step * flex + carry;
    // A spare length of 10 over three weights of 1 gives shares of about 3.33, 3.67 and 3.0, which
    // round to 3, 4 and 3 and add up to 10.
    const int grow = RoundHalfAwayFromZero(share);
    carry = share - static_cast<float>(grow);
    const Core::C2DSize current = child.GetSize();
    const int grown = ClampToInt(std::int64_t{Along(current, horizontal)} + grow);
    const Core::C2DSize wanted = horizontal ? Core::C2DSize(grown, current.height) : Core::C2DSize(current.width, grown);
    if (wanted != current)
    {
      child.SetSize(wanted);
      resized = true;
    }
  }
  // PlaceInLine aligns by the content size; left stale, it would shift the line by spare length
  // that flex has already handed out.
  if (resized)
    ComputeContentSize(false);
}

void CGroupLayoutCell::PlaceInLine(const Core::C2DPoint& origin, const Core::C2DSize& size, bool horizontal)
{
  const int originAlong = horizontal ? origin.x : origin.y;
  const int originAcross = horizontal ? origin.y : origin.x;
  const int marginAlong = horizontal ? OwnHMargin(*this) : OwnVMargin(*this);
  const int marginAcross = horizontal ? OwnVMargin(*this) : OwnHMargin(*this);
  const int internalAlign = horizontal ? OwnInternalHAlign(*this) : OwnInternalVAlign(*this);
  // The content size includes both margins, so the offset is added on top of the near one. Content
  // of 95 in a length of 200, aligned to the end with margin 10, starts at 10 + 105 = 115 and ends
  // at 190, which keeps the far margin.
  std::int64_t cursor = std::int64_t{originAlong} + marginAlong +
                        GetInternalOffset(internalAlign, Along(size, horizontal), Along(GetContentSize(), horizontal));
  for (CLayoutEntry& entry : m_entries)
  {
    ILayoutCell& child = *entry.GetChild();
    const Core::C2DSize childSize = child.GetSize();
    if (!child.IsVisible())
    {
      // A hidden child is still laid out, with its own size, but takes no room: the cursor does
      // not move.
      child.DoLayout(Core::C2DRectangle(Core::C2DPoint(), childSize));
      continue;
    }
    const CLayoutOptions& options = entry.GetOptions();
    // Explicit positions count from the group's origin, without margin or internal alignment.
    const std::int64_t along = (horizontal ? options.IsHPositionSet() : options.IsVPositionSet())
                                 ? std::int64_t{originAlong} + (horizontal ? options.GetHPosition() : options.GetVPosition())
                                 : cursor;
    // Across the line each child is aligned by its own options; the internal alignment acts along
    // the line only.
    const std::int64_t across =
      (horizontal ? options.IsVPositionSet() : options.IsHPositionSet())
        ? std::int64_t{originAcross} + (horizontal ? options.GetVPosition() : options.GetHPosition())
        : AlignInGroup(horizontal ? options.GetVAlign() : options.GetHAlign(), originAcross, Across(size, horizontal),
                       marginAcross, Across(childSize, horizontal));
    const int a = ClampToInt(along);
    const int c = ClampToInt(across);
    child.DoLayout(Core::C2DRectangle(horizontal ? Core::C2DPoint(a, c) : Core::C2DPoint(c, a), childSize));
    // Continues from where this child really went, so an explicit position moves the children
    // after it too.
    cursor = along + Along(childSize, horizontal) + m_spacing;
  }
}

void CGroupLayoutCell::PlaceInStack(const Core::C2DPoint& origin, const Core::C2DSize& size)
{
  // Hidden children are placed like the others, since no child's place here depends on another's.
  for (CLayoutEntry& entry : m_entries)
  {
    ILayoutCell& child = *entry.GetChild();
    const Core::C2DSize childSize = child.GetSize();
    const CLayoutOptions& options = entry.GetOptions();
    const int hMargin = OwnHMargin(*this);
    const int vMargin = OwnVMargin(*this);
    // The axes are settled separately, so a child may have an explicit x and an aligned y.
    const std::int64_t x = options.IsHPositionSet()
                             ? std::int64_t{origin.x} + options.GetHPosition()
                             : AlignInGroup(options.GetHAlign(), origin.x, size.width, hMargin, childSize.width);
    const std::int64_t y = options.IsVPositionSet()
                             ? std::int64_t{origin.y} + options.GetVPosition()
                             : AlignInGroup(options.GetVAlign(), origin.y, size.height, vMargin, childSize.height);
    child.DoLayout(Core::C2DRectangle(Core::C2DPoint(ClampToInt(x), ClampToInt(y)), childSize));
  }
}

} // namespace Tessel::Layout
