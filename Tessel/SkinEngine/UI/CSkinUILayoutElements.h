#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::Core {
class C2DSize;
} // namespace Tessel::Core

namespace Tessel::GUI {
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
} // namespace Tessel::GUI

namespace Tessel::Layout {
class CGroupLayoutCell;
class ILayoutOptions;
} // namespace Tessel::Layout

namespace Tessel::SkinEngine {

// The layout elements (COLUMN, ROW, CELL, LAYER_STACK, TABLE) and the layout
// cells through which every widget element joins its container.
//
// Threads: the GUI thread, which builds skins.
class CSkinUILayoutElements
{
public:
  explicit CSkinUILayoutElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUILayoutElements(const CSkinUILayoutElements&) = delete;
  CSkinUILayoutElements& operator=(const CSkinUILayoutElements&) = delete;

  // Layout. Every cell goes into the
  // current container, which owns it (a cell of the state's own container
  // is a root cell of the skin UI), and becomes the current container
  // until its element closes. A false result leaves the cell in place.
  //
  // COLUMN, ROW, CELL ("layout_type") and LAYER_STACK: a group cell.
  bool OpenGroup(const Containers::IConstNamedAttributes& attributes, int layoutType);
  bool OpenColumn(const Containers::IConstNamedAttributes& attributes);
  bool OpenRow(const Containers::IConstNamedAttributes& attributes);
  bool OpenCell(const Containers::IConstNamedAttributes& attributes);
  bool OpenLayerStack(const Containers::IConstNamedAttributes& attributes);
  // TABLE: a table cell, also the current table; its rows come from
  // TABLE_ROW. The result is that of the insertion alone.
  bool OpenTable(const Containers::IConstNamedAttributes& attributes);
  // TABLE_ROW: a row in the current table, "height" in pixels or, ending
  // with '%', a percentage of the table's height. False, with an error,
  // outside a table; the text style is pushed either way.
  bool OpenTableRow(const Containers::IConstNamedAttributes& attributes);
  // Adds the cell to the current container with the element's options and
  // pushes it. In a table without a row the cell is refused with an error
  // and handed to the skin UI, which deletes it with the skin.
  bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const Containers::IConstNamedAttributes& attributes);
  // Alignments, positions, ratios ("width"/"height" ending in '%') and
  // flex, then "h_align", "v_align" and "flex" published. Null: true.
  bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const Containers::IConstNamedAttributes& attributes);
  // Internal alignment and "display", then the margins, internal
  // alignments and display published.
  bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
  // The same, then "layout_type" and "spacing" published when it succeeded.
  bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
  // A widget's cell, added and pushed, its "visible" published; null when
  // a step failed (the cell stays in place all the same).
  GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget,
                                                     const Containers::IConstNamedAttributes& attributes,
                                                     const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                     bool applySize);
  GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes,
                                           const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                           bool applySize);
  // The native adapter of a light widget: its cell, its opening, and its
  // root as the host of what the element nests. True when a cell was made.
  bool AddAdapterWidget(GUI::CLightWidgetAdapter& adapter, const Containers::IConstNamedAttributes& attributes,
                        const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  // The end of every light widget element: the widget in the current host,
  // or (no host, light mode off or "system_widget") in an adapter of its
  // own that the skin UI owns; then its mouse sensitivity ("mouse_sensitive"
  // against the default). The skin UI owns the widget from the call on.
  bool AddWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                 bool mouseSensitive, const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  // The end of every native widget element: cell, opening, registration
  // (the skin UI owns the widget), then the widget as the parent of what
  // the element nests, whatever the cell gave. True when a cell was made.
  bool AddNativeWidget(GUI::ICreatableWidget* widget, const Containers::IConstNamedAttributes& attributes,
                       const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);

private:
  template <typename Cell>
  Cell* FinishWidgetCell(Cell* cell, const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size,
                         bool autoWidth, bool autoHeight, bool applySize);

  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
