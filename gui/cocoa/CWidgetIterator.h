#pragma once

#include "foundation/Containers/TI2WaysIterator.h"
#include "gui/GUI/IWidget.h"

namespace Tessel::GUI {

// Walks the child widgets of a widget: the subviews of its view, in subview
// order, each seen as its widget or adopted by a widget adapter. The
// subviews are read at every step, so the walk sees them as they are at
// that moment. A new iterator stands before the first child (done); running
// off either end leaves it done. A widget without view has no children.
//
// Threads: GUI thread only.
class CWidgetIterator : public virtual Containers::TI2WaysIterator<IWidget>
{
public:
  // The parent is not owned and must outlive the iterator.
  explicit CWidgetIterator(IWidget* parent) : m_parent(parent) {}

  bool IsDone() const override { return m_current == nullptr; }
  // Forgets the current widget.
  void ToEnd() override { m_current = nullptr; }
  void First() override;
  void Next() override;
  const IWidget& Current() const override;
  IWidget& Current() override;
  void Last() override;
  void Previous() override;

  // The widget of the index-th subview; null out of range or without view.
  IWidget* GetAt(int index);

private:
  void MoveTo(int index);

  IWidget* m_parent;
  IWidget* m_current = nullptr;
  int m_index = -1;
};

} // namespace Tessel::GUI
