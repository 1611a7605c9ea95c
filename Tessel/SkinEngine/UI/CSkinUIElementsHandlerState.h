#pragma once

#include <utility>

#include "foundation/Core/CRGBColor.h"
#include "graphics/CSharedFont.h"

namespace Tessel::GUI {
class ILightWidget;
class IWidget;
} // namespace Tessel::GUI

namespace Tessel::GUI::OpenGL {
class I3DObject;
} // namespace Tessel::GUI::OpenGL

namespace Tessel::Layout {
class CTableLayoutCell;
class IGroupLayoutCell;
class ILayoutCell;
class ITableLayoutRow;
} // namespace Tessel::Layout

namespace Tessel::SkinEngine {

class ISkinItemPlace;

// The context that a piece of skin inherits, used wherever a stack of the
// element handler is empty: the root container and its insertion point, the
// table and its current row, the parents, the previous sibling, the 3D
// parent, the font, the text colour and the light mode. A plain record,
// copied by value; its pointers are borrowed. The handler names it
// CSkinUIElementsHandler::CHandlerState.
//
// Threads: the GUI thread, as the handler that keeps it.
struct CSkinUIElementsHandlerState
{
  // A native widget and a light widget, either or both null.
  using CWidgetPair = std::pair<GUI::IWidget*, GUI::ILightWidget*>;

  // Empty, with the default font of the process's font manager (weight
  // 400, not underlined), black text and light mode on.
  CSkinUIElementsHandlerState();
  CSkinUIElementsHandlerState(const CSkinUIElementsHandlerState& other) = default;
  // The font is copied as a description.
  CSkinUIElementsHandlerState& operator=(const CSkinUIElementsHandlerState& other);

  Layout::IGroupLayoutCell* container = nullptr;
  // The container's insertion point: new cells go after it (null: the front).
  Layout::ILayoutCell* containerCell = nullptr;
  // While the insertion point is still containerCell, it stands after a
  // collection (or at an item's start) whose place this answers for.
  const ISkinItemPlace* cellLink = nullptr;
  Layout::CTableLayoutCell* table = nullptr;
  // The table's current row: new rows go after it (null: the front).
  Layout::ITableLayoutRow* tableRow = nullptr;
  // As cellLink, for the table's current row.
  const ISkinItemPlace* rowLink = nullptr;
  GUI::IWidget* nativeParent = nullptr;
  GUI::ILightWidget* lightHost = nullptr;
  CWidgetPair previousSibling{nullptr, nullptr};
  GUI::OpenGL::I3DObject* parent3D = nullptr;
  Graphics::CSharedFont font;
  Core::CRGBColor textColor;
  // Widgets are light widgets in a host; off, each gets a native widget.
  bool lightMode = true;
};

} // namespace Tessel::SkinEngine
