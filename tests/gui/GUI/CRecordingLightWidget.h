/*
 * Stands in for a light widget in tests, on top of the stored values of TRecordingWidgetBase. The
 * size lives in the blank graphics object, so a resize through the widget and one through its
 * graphics read back the same. AddChild tells the child who its parent is and keeps no list, so
 * the tree can be walked upwards only. Host, input manager and children are reported as null.
 */
#pragma once

#include <list>

#include "foundation/Core/TValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "gui/GUI/CKeyboardTarget.h"
#include "gui/GUI/CMouseTarget.h"
#include "gui/GUI/ILightWidget.h"
#include "tests/gui/GUI/TRecordingWidgetBase.h"

namespace Tessel::Testing {

// A drawer that draws nothing, of a size.
class CBlankGraphics : public Graphics::C2DGraphicsBase
{
public:
  void Draw(Graphics::IDrawSurface&, const Graphics::ISimple2DRegion*) override {}
  bool HitTest(const Core::C2DPoint&) override { return false; }
  bool IsTransparent() override { return true; }
};

// A light widget double whose size is its graphics' size; it knows its
// parent (not its children).
class CRecordingLightWidget : public TRecordingWidgetBase<GUI::ILightWidget>
{
public:
  CRecordingLightWidget(int width, int height) { m_graphics.SetSize(Core::C2DSize(width, height)); }

  Core::C2DSize GetSize() const override { return m_graphics.GetSize(); }
  // Replaces the base's SetSize, so neither sizeCalls nor the base's size field changes here; read
  // the size through GetSize.
  void SetSize(const Core::C2DSize& value) override { m_graphics.SetSize(value); }

  GUI::IWidget* GetHost() override { return nullptr; }
  GUI::IInputManager* GetInputManager() override { return nullptr; }
  void SetHost(GUI::IWidget*, GUI::IInputManager*) override {}
  GUI::ILightWidget* GetParent() override { return parent; }
  void SetParent(GUI::ILightWidget* value, bool) override { parent = value; }
  // The link is stored in the child alone. RemoveChild and RemoveAllChildren leave it standing;
  // SetParent with null clears it.
  void AddChild(GUI::ILightWidget* child, bool owned) override { child->SetParent(this, owned); }
  bool RemoveChild(GUI::ILightWidget*) override { return false; }
  void RemoveAllChildren() override {}
  Containers::TI2WaysIterator<GUI::ILightWidget>* GetChildren() override { return nullptr; }
  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  const Graphics::I2DGraphics* GetGraphics() const override { return &m_graphics; }
  Graphics::I2DGraphics& GetRecursiveGraphics() override { return m_graphics; }
  GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboard; }
  GUI::IMouseTarget& GetMouseTarget() override { return m_mouse; }
  Core::TIValue<EWidgetState>& GetState() override { return m_state; }
  void SetBuffered(bool) override {}
  bool IsBuffered() const override { return false; }

  GUI::ILightWidget* parent = nullptr;

private:
  CBlankGraphics m_graphics;
  // Built with no next target, so an event given to the keyboard or mouse target ends there.
  GUI::CKeyboardTarget m_keyboard{nullptr};
  GUI::CMouseTarget m_mouse{nullptr};
  Core::TValue<EWidgetState> m_state{kStateNormal};
};

} // namespace Tessel::Testing
