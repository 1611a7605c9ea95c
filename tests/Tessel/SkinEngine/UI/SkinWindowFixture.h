#pragma once

// Objective-C++ only: skins loaded end to end into a skin window, as the
// editor loads them. A titled toolkit window holds a plain host widget of
// kHostWidth x kHostHeight as its content; each test writes its skin file
// and PNG pictures into a folder of its own, pre-parses and loads the skin
// into a CGUISkinWindow at the host's top-left corner, runs the window
// until it has drawn and takes snapshots of the skin window's view. Alerts
// (the parsing reports) are recorded, never shown. Text draws in the fonts
// of tests/support/fonts.conf, which the test command pins.
//
// The skin window reports each pass as the editor's does: the alerts are
// kept for TakeAlerts. The loaded skin's objects are found with Find; user
// input goes through the window as the application gets it (Mouse, or
// CGUITest's events at At's points).
//
// Typical test:
//   ASSERT_TRUE(LoadSkinText(R"(<SKIN background_color="#204060" width="60" height="40"/>)"));
//   ASSERT_TRUE(RunUntilDrawn());
//   const CPicture picture = Snapshot();
//   EXPECT_EQ(picture.Pixel(10, 10), 0x204060u);
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelState.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "gui/GUI/Alerts.h"
#include "gui/cocoa/CWindow.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::SkinEngine::Testing {

// One alert box as it would have been shown. Styles: 2 error, 0 warning,
// 1 information.
struct CShownAlert
{
  std::string text;
  std::string title;
  int style;
};

class CSkinWindowTest : public Platform::Cocoa::Testing::CGUITest
{
protected:
  static constexpr int kHostWidth = 400;
  static constexpr int kHostHeight = 300;
  // No colour has it.
  static constexpr std::uint32_t kNoPixel = 0xFF000000u;

  // A skin with one persistent parameter "gain" (0 to 10, default 1) and a
  // plain one, "view" (exposed, so the model makes it).
  static std::string GainSkin(const std::string& skinAttributes = "")
  {
    return "<SKIN " + skinAttributes + R"( light_mode="false" background_color="#102030" width="40" height="30">)"
                                       R"(<PARAM id="gain" min="0" max="10" default="1" persistent="true"/>)"
                                       R"(<PARAM id="view" min="0" max="10" default="2" exposed="true"/>)"
                                       "</SKIN>";
  }

  // A picture of what a view drew, from its top-left corner; owns its
  // bitmap.
  class CPicture
  {
  public:
    explicit CPicture(NSBitmapImageRep* bitmap) : m_bitmap(bitmap) {}
    CPicture(CPicture&& other) noexcept : m_bitmap(other.m_bitmap) { other.m_bitmap = nil; }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;
    ~CPicture() { [m_bitmap release]; }

    // 0 x 0 for no view.
    int Width() const { return m_bitmap != nil ? static_cast<int>([m_bitmap pixelsWide]) : 0; }
    int Height() const { return m_bitmap != nil ? static_cast<int>([m_bitmap pixelsHigh]) : 0; }
    // 0xRRGGBB; kNoPixel outside the picture.
    std::uint32_t Pixel(int x, int y) const
    {
      if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return kNoPixel;
      return CGUITest::Pixel(m_bitmap, x, y);
    }
    // For a look at a failure: the picture as a PNG file.
    bool WritePNG(const std::string& path) const { return CGUITest::WritePNG(m_bitmap, path); }

  private:
    NSBitmapImageRep* m_bitmap;
  };

  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Alerts().clear();
    m_previousPresenter = GUI::SetAlertPresenter(&RecordAlert);
    m_window = std::make_unique<CTitledWindow>();
    ASSERT_TRUE(m_window->CreateInParentWindow(nullptr));
    m_host = std::make_unique<GUI::Testing::CHostWidget>();
    m_host->SetSize(Core::C2DSize(kHostWidth, kHostHeight));
    ASSERT_TRUE(m_host->CreateInWindow(*m_window));
    m_skinWindow = std::make_unique<CGUISkinWindow>();
  }

  void TearDown() override
  {
    // The skin goes first, its views inside the host's.
    m_skinWindow.reset();
    m_host.reset();
    m_window.reset();
    GUI::SetAlertPresenter(m_previousPresenter);
    CGUITest::TearDown();
  }

  CGUISkinWindow& SkinWindow() { return *m_skinWindow; }
  // A fresh skin window in place of the current one (which is destroyed,
  // its state lost), as a new editor would make it; Window may be a test's
  // own kind of skin window, made with args.
  template <typename Window = CGUISkinWindow, typename... Args>
  Window& NewSkinWindow(Args&&... args)
  {
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    Window& made = *window;
    m_skinWindow = std::move(window);
    return made;
  }
  CSkinModel& Model() { return m_skinWindow->GetModel(); }
  // An object of the loaded skin's model, null when none of that kind.
  template <typename X>
  X* Find(const char* id)
  {
    return FindObjectById<X>(Model().GetObjects(), id, false);
  }
  // The value of a parameter of the loaded skin; -1 without one.
  float Value(const char* id)
  {
    IParamObject* param = Find<IParamObject>(id);
    return param != nullptr ? param->GetValue() : -1.0f;
  }
  void Set(const char* id, float value)
  {
    IParamObject* param = Find<IParamObject>(id);
    ASSERT_NE(param, nullptr) << id;
    param->SetValue(value);
  }
  GUI::IWidget& Host() { return *m_host; }
  NSWindow* Window() { return reinterpret_cast<NSWindow*>(m_window->GetNativeWindowHandle()); }
  // The skin window's view, nil while no skin is loaded.
  NSView* SkinView() { return reinterpret_cast<NSView*>(m_skinWindow->GetNativeView()); }
  const CSkinFolder& Folder() const { return m_folder; }

  // Writes a skin file into the test's folder and answers its path.
  std::string WriteSkin(const std::string& text, const std::string& name = "skin.xml")
  {
    return m_folder.Write(name, text);
  }
  // Writes a PNG picture whose pixel (x, y) is pixel(x, y), a premultiplied
  // word 0xAARRGGBB, and answers its path.
  template <typename Pixel>
  std::string WritePicture(const std::string& name, int width, int height, Pixel pixel)
  {
    const std::string path = m_folder.Path(name);
    EXPECT_TRUE(Tessel::Testing::WritePicture(path, width, height, pixel)) << path;
    return path;
  }
  // An opaque picture of one colour, 0xRRGGBB.
  std::string WriteColorPicture(const std::string& name, int width, int height, std::uint32_t rgb)
  {
    return WritePicture(name, width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
  }

  // The passes as the editor runs them.
  ISkinModelExposure* PreParse(const std::string& path) { return m_skinWindow->PreParse(path.c_str()); }
  bool Load(const std::string& path, bool visible = true)
  {
    return m_skinWindow->LoadSkin(*m_host, path.c_str(), visible);
  }
  // The text written as "skin.xml", pre-parsed and loaded: true when both
  // passes succeeded.
  bool LoadSkinText(const std::string& text, const std::string& name = "skin.xml")
  {
    const std::string path = WriteSkin(text, name);
    const bool preParsed = PreParse(path) != nullptr;
    return Load(path) && preParsed;
  }
  // The skin window's view goes, as when the editor closes: the skin
  // unloads and its state is kept.
  void CloseView() { m_skinWindow->Destroy(); }

  // Shows the window and runs until nothing in it waits to be drawn.
  bool RunUntilDrawn()
  {
    NSWindow* window = Window();
    [window orderFront:nil];
    return Platform::Cocoa::Testing::RunUntil([window] { return [window isVisible] && ![window viewsNeedDisplay]; });
  }
  // What the skin window's view draws now (its subviews included).
  CPicture Snapshot()
  {
    NSView* view = SkinView();
    return CPicture(view != nil ? Picture(view) : nil);
  }
  // The window point of a point of the skin window (toolkit coordinates,
  // y down), for synthesized events.
  NSPoint At(int x, int y)
  {
    NSView* view = SkinView();
    const CGFloat inView = [view isFlipped] ? y + 0.5 : NSHeight([view bounds]) - y - 0.5;
    return [view convertPoint:NSMakePoint(x + 0.5, inView) toView:nil];
  }

  // A mouse event at a point of the skin window, sent through the window.
  void Mouse(NSEventType type, int x, int y, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    SendMouse(Window(), type, At(x, y), flags, clicks);
  }

  // Hands the application the events queued for it, as its run loop would.
  static void Drain()
  {
    while (NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                               untilDate:[NSDate distantPast]
                                                  inMode:NSDefaultRunLoopMode
                                                 dequeue:YES])
      [NSApp sendEvent:event];
  }
  // A key pressed and released, sent through the window.
  void Key(NSString* key)
  {
    [Window() sendEvent:KeyEvent(Window(), NSKeyDown, key, key)];
    [Window() sendEvent:KeyEvent(Window(), NSKeyUp, key, key)];
  }
  // A click into the text field at its middle, queued as the X server
  // queues it (the field's tracking loop takes the release from the
  // queue), then its whole text typed over key by key through the field
  // editor.
  void TypeInto(NSTextField* field, const char* text)
  {
    const NSRect frame = [field frame];
    const NSPoint mid = [[field superview] convertPoint:NSMakePoint(NSMidX(frame), NSMidY(frame)) toView:nil];
    Drain();
    for (NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
      [NSApp postEvent:MouseEvent(Window(), type, mid) atStart:NO];
    Drain();
    [field selectText:nil];
    for (const char* c = text; *c != 0; ++c)
      Key([NSString stringWithFormat:@"%c", *c]);
  }

  // The alerts since the last call (or the set-up), in order.
  static std::vector<CShownAlert> TakeAlerts()
  {
    std::vector<CShownAlert> alerts;
    alerts.swap(Alerts());
    return alerts;
  }

private:
  class CTitledWindow : public GUI::CWindow
  {
  public:
    bool CreateInParentWindow(GUI::NativeWindowHandle parent) override { return CreateWindow(parent); }
  };

  static std::vector<CShownAlert>& Alerts()
  {
    static std::vector<CShownAlert> alerts;
    return alerts;
  }
  static void RecordAlert(GUI::NativeViewHandle, const char* text, const char* title, int style)
  {
    Alerts().push_back({text != nullptr ? text : "", title != nullptr ? title : "", style});
  }

  CSkinFolder m_folder;
  GUI::AlertPresenter m_previousPresenter = nullptr;
  std::unique_ptr<CTitledWindow> m_window;
  std::unique_ptr<GUI::Testing::CHostWidget> m_host;
  std::unique_ptr<CGUISkinWindow> m_skinWindow;
};

} // namespace Tessel::SkinEngine::Testing
