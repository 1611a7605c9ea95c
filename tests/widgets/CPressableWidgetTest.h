#pragma once

// Objective-C++ only: a pressable parameter widget in a real window, its
// pictures loaded from PNG files, its parameter's gestures recorded, and
// the mouse and keys sent through the window.
#include <memory>
#include <string>
#include <vector>

#include "tests/widgets/CLoadedFrameStrips.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/StateImages.h"
#include "tests/widgets/WidgetTestFixture.h"

namespace Tessel::Testing {

class CPressableWidgetTest : public CWidgetTest
{
protected:
  using Strings = std::vector<std::string>;

  void TearDown() override
  {
    Remove();
    CWidgetTest::TearDown();
  }

  // A parameter of min to max at value, of the info type (2 real, 1
  // integer), recorded from here on; the widget shown goes first.
  CRecordedParam& MakeParam(float value, float max, int type = 2, float min = 0.0f)
  {
    Remove();
    m_param = std::make_unique<CRecordedParam>(value, max);
    m_param->param.GetParamInfo().SetType(type);
    m_param->param.GetParamInfo().SetMin(min);
    m_param->param.SetValue(value);
    m_param->recorder.log.clear();
    return *m_param;
  }
  DataModel::Objects::CCaptureParam& Param() { return m_param->param; }
  // What the widget did to the parameter since the last call.
  Strings Take()
  {
    Strings taken;
    taken.swap(m_param->recorder.log);
    return taken;
  }

  // Puts the widget in the window in place of the one shown before; the
  // pointer comes in from outside, as a hand's does.
  template <typename TWidget>
  TWidget& Show(std::unique_ptr<TWidget> widget)
  {
    Remove();
    TWidget& shown = *widget;
    m_shown = std::move(widget);
    shown.SetPosition(kButtonPosition);
    Root().AddChild(&shown, false);
    EXPECT_TRUE(ShowWindow());
    MouseAt(NSMouseMoved, kOffButton);
    return shown;
  }

  void MouseAt(NSEventType type, const Core::C2DPoint& point, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    Mouse(type, point.x, point.y, flags, clicks);
  }
  void Click(NSUInteger flags = 0)
  {
    MouseAt(NSLeftMouseDown, kInButton, flags);
    MouseAt(NSLeftMouseUp, kInButton, flags);
  }
  // A click, then the second click of a double click.
  void DoubleClick()
  {
    Click();
    MouseAt(NSLeftMouseDown, kInButton, 0, 2);
    MouseAt(NSLeftMouseUp, kInButton, 0, 2);
  }

  void Key(NSEventType type, NSString* key, NSUInteger flags = 0)
  {
    [Window() sendEvent:KeyEvent(Window(), type, key, key, flags)];
  }
  void Key(NSString* key, NSUInteger flags = 0)
  {
    Key(NSKeyDown, key, flags);
    Key(NSKeyUp, key, flags);
  }
  static NSString* Unit(unichar c) { return [NSString stringWithCharacters:&c length:1]; }
  // Return, the arrows and the page keys.
  static std::vector<NSString*> PressKeys()
  {
    return {@"\r",
            Unit(NSUpArrowFunctionKey),
            Unit(NSDownArrowFunctionKey),
            Unit(NSLeftArrowFunctionKey),
            Unit(NSRightArrowFunctionKey),
            Unit(NSPageUpFunctionKey),
            Unit(NSPageDownFunctionKey)};
  }

  // The frame colour the window shows in the middle of the widget.
  int Shown() { return FrameOfColor(ShownPixel(kInButton.x, kInButton.y)); }

  CLoadedFrameStrips strips;

private:
  void Remove()
  {
    if (m_shown != nullptr)
      Root().RemoveChild(m_shown.get());
    m_shown.reset();
  }

  // The widget goes before its parameter.
  std::unique_ptr<CRecordedParam> m_param;
  std::unique_ptr<GUI::CLightWidget> m_shown;
};

} // namespace Tessel::Testing
