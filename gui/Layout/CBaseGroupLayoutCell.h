#pragma once

#include "foundation/Core/TCommand.h"
#include "gui/Layout/CLayoutCell.h"
#include "gui/Layout/IGroupLayoutCell.h"

namespace Tessel::Layout {

class CLayoutOptions;

// What every group shares: margins, internal alignment (where the whole
// content goes in a group of another length), fixed or automatic size and
// the content size. An automatic axis follows the content; the other takes
// the fixed size.
//
// Threads: the GUI thread.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
  CBaseGroupLayoutCell(int hMargin, int vMargin);

  // When dirty: the content size, then the size from it or the fixed size.
  void UpdateSize() override;

  // Every setter lays out again on a real change only.
  void SetInternalAlignment(const std::pair<int, int>& alignment) override;
  void SetInternalHAlign(int align) override;
  int GetInternalHAlign() const override { return m_internalHAlign; }
  void SetInternalVAlign(int align) override;
  int GetInternalVAlign() const override { return m_internalVAlign; }
  void SetAutoWidth(bool automatic) override;
  void SetAutoSize(bool automatic);
  void SetAutoHeight(bool automatic) override;
  void SetFixedSize(const Core::C2DSize& size) override;
  void SetHMargin(int margin) override;
  int GetHMargin() const override { return m_hMargin; }
  void SetVMargin(int margin) override;
  int GetVMargin() const override { return m_vMargin; }
  // Measures the content; with recurse, children update their own sizes
  // first and an axis with a ratio counts as 0.
  virtual void ComputeContentSize(bool recurse) = 0;

protected:
  bool IsAutoWidth() const { return m_autoWidth; }
  bool IsAutoHeight() const { return m_autoHeight; }
  Core::C2DSize GetContentSize() const { return m_contentSize; }
  void SetContentSize(const Core::C2DSize& size) { m_contentSize = size; }
  // Subscribed to the options of every child.
  Core::ICommand& GetInvalidateCommand() { return m_invalidateCommand; }

  // A visible child's share of the content size (see ComputeContentSize).
  static Core::C2DSize GetContribution(ILayoutCell& child, const CLayoutOptions& options, bool recurse);
  // Sizes a child by its width and height ratios (those that are set) of
  // the given lengths; answers whether its size changed.
  static bool ResizeByRatios(ILayoutCell& child, const CLayoutOptions& options, float width, float height);
  // Whether the options size the child by a ratio of the group.
  static bool HasRatio(const CLayoutOptions& options);
  // Where the content starts on an axis of the given length, from its
  // internal alignment (0 start, 1 centre, 2 end).
  static int GetInternalOffset(int align, int length, int contentLength);

private:
  template <typename T>
  void Change(T& stored, const T& value);

  Core::TCommand<CBaseGroupLayoutCell> m_invalidateCommand;
  int m_hMargin;
  int m_vMargin;
  Core::C2DSize m_fixedSize;
  int m_internalHAlign = 0;
  int m_internalVAlign = 0;
  bool m_autoWidth = true;
  bool m_autoHeight = true;
  Core::C2DSize m_contentSize;
};

} // namespace Tessel::Layout
