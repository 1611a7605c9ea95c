#pragma once

#include <algorithm>

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"

namespace Tessel::SkinEngine {

// "width" and "height" as a graph or viewer element reads them: -1 when
// absent (or written as -1), which leaves that axis to the layout and sizes
// the drawer 0; any other negative value is 0, since no drawer has a
// negative extent.
struct SGraphSize
{
  explicit SGraphSize(const Containers::IConstNamedAttributes& attributes)
    : width(Containers::GetIntAttribute(attributes, "width", -1)),
      height(Containers::GetIntAttribute(attributes, "height", -1))
  {
  }

  bool AutoWidth() const { return width == -1; }
  bool AutoHeight() const { return height == -1; }
  Core::C2DSize Size() const { return Core::C2DSize(std::max(width, 0), std::max(height, 0)); }

  int width;
  int height;
};

// The drawer takes the size first, so that what the layout then gives it
// is a change it hears of; the widget is never mouse-sensitive unless the
// skin says so.
template <typename Widget>
bool AddGraphWidget(CSkinUIBuildContext& context, Widget* widget, const Containers::IConstNamedAttributes& attributes,
                    const SGraphSize& size)
{
  widget->GetGraphics()->SetSize(size.Size());
  return context.GetLayout().AddWidget(widget, attributes, false, size.Size(), size.AutoWidth(), size.AutoHeight(),
                                       true);
}

} // namespace Tessel::SkinEngine
