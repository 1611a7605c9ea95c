/*
 * Wraps a text drawer and colours it by state. The text drawer's redraw requests and size changes
 * are relayed outwards, while state changes and colour edits meet in ApplyStateColor, which picks
 * the table entry and sends it inwards.
 */
#include "widgets/CTextControlGraphics.h"

#include <cstdio>

namespace Tessel::DataModel::GUIWidgets {

CTextControlGraphics::CTextControlGraphics(const Core::TIConstValue<const char*>& text, StateValue& state)
  : m_textDrawer(text), m_state(state)
{
  m_textDrawer.GetRedrawEvent().AddListener(m_redrawRelay);
  m_textDrawer.GetSizeChangedEvent().AddListener(m_textSizeCommand);
  m_state.GetValueChangedEvent().AddListener(m_stateCommand);
  // The base's SetSize copies the size one way; this class's own would first hand it back to the
  // text drawer.
  C2DGraphicsBase::SetSize(m_textDrawer.GetSize());
  ApplyStateColor();
}

CTextControlGraphics::~CTextControlGraphics()
{
  // The state outlives this drawer, so a command left in its event would dangle.
  m_state.GetValueChangedEvent().RemoveListener(&m_stateCommand);
  m_textDrawer.GetSizeChangedEvent().RemoveListener(&m_textSizeCommand);
  m_textDrawer.GetRedrawEvent().RemoveListener(&m_redrawRelay);
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
  m_textDrawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::SetStateTextColor(int state, const Graphics::CRGBColor& color)
{
  if (state < 0 || state >= kStatesCount)
  {
    std::fprintf(stderr, "Text control: no state %d for a text colour; ignored\n", state);
    return;
  }
  if (m_stateTextColors[static_cast<std::size_t>(state)] == color)
    return;
  m_stateTextColors[static_cast<std::size_t>(state)] = color;
  // Applies the current state's entry, not necessarily the one just stored: setting colour 3 while
  // the state is 1 sends colour 1 again.
  ApplyStateColor();
}

Graphics::CRGBColor CTextControlGraphics::GetStateTextColor(int state) const
{
  if (state < 0 || state >= kStatesCount)
    return Graphics::CRGBColor();
  return m_stateTextColors[static_cast<std::size_t>(state)];
}

void CTextControlGraphics::OnStateChanged()
{
  ApplyStateColor();
}

void CTextControlGraphics::ApplyStateColor()
{
  const int state = static_cast<int>(m_state.GetValue());
  // A state value outside the table leaves the text drawer's colour as it was.
  if (state >= 0 && state < kStatesCount)
    m_textDrawer.SetTextColor(m_stateTextColors[static_cast<std::size_t>(state)]);
}

} // namespace Tessel::DataModel::GUIWidgets
