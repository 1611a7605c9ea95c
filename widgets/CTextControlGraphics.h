#pragma once

#include <array>

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"
#include "graphics/CTextDrawer.h"
#include "graphics/PushableWidget.h"

namespace Tessel::DataModel::GUIWidgets {

// A text in one of five colours after the pushable state (0 disabled,
// 1 normal, 2 focus, 3 hover, 4 pushed), all black at first. The text
// drawer takes the current state's colour on every state change and when a
// stored colour really changes; until then it keeps whatever colour its
// owner gave it. This drawer follows the text drawer's size, so a text
// drawer sized to its text makes the widget grow with the text.
//
// Threads: the GUI thread.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
  using StateValue = Core::TIConstValue<PushableWidget::EStateValue>;
  static constexpr int kStatesCount = 5;

  // text and state must outlive the drawer.
  CTextControlGraphics(const Core::TIConstValue<const char*>& text, StateValue& state);
  ~CTextControlGraphics() override;
  CTextControlGraphics(const CTextControlGraphics&) = delete;
  CTextControlGraphics& operator=(const CTextControlGraphics&) = delete;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* update) override
  {
    m_textDrawer.Draw(surface, update);
  }
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return m_textDrawer.IsTransparent(); }
  // The text drawer's size, then this drawer's.
  void SetSize(const Core::C2DSize& size) override;

  // A state index outside 0..4 is ignored with a logged warning.
  void SetStateTextColor(int state, const Graphics::CRGBColor& color);
  // Black for a state outside 0..4.
  Graphics::CRGBColor GetStateTextColor(int state) const;
  Graphics::CTextDrawer& GetTextDrawer() { return m_textDrawer; }

private:
  void OnStateChanged();
  void OnTextSizeChanged() { SetSize(m_textDrawer.GetSize()); }
  void OnRedrawRequested(const Core::C2DRectangle& area) { RequestRedraw(area); }
  void ApplyStateColor();

  Graphics::CTextDrawer m_textDrawer;
  std::array<Graphics::CRGBColor, kStatesCount> m_stateTextColors{};
  Core::TArgCommand<CTextControlGraphics, const Core::C2DRectangle&> m_redrawRelay{
    this, &CTextControlGraphics::OnRedrawRequested};
  Core::TCommand<CTextControlGraphics> m_stateCommand{this, &CTextControlGraphics::OnStateChanged};
  Core::TCommand<CTextControlGraphics> m_textSizeCommand{this, &CTextControlGraphics::OnTextSizeChanged};
  StateValue& m_state;
};

} // namespace Tessel::DataModel::GUIWidgets
