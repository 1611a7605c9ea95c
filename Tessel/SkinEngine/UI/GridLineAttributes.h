#pragma once

#include "foundation/Core/CRGBColor.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::DataModel::GUIWidgets {
class CGridGraphics;
} // namespace Tessel::DataModel::GUIWidgets

namespace Tessel::SkinEngine {

// The lines of a grid drawer, as GRID and CURVE_GRID read them: origin, main
// and subdivision colours (the element's text colour, the subdivisions the
// main colour, unless told) and pens, then the subdivision counts.
//
// Threads: the GUI thread, which builds skins.
void ApplyGridLineAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                             const Containers::IConstNamedAttributes& attributes, Core::CRGBColor textColor);

} // namespace Tessel::SkinEngine
