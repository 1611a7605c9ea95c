// The test module's editor, made for each instance in place of the shipped
// module's (CreatePluginGUI).
#import <AppKit/AppKit.h>

#include <string>

#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "rtas/CreatePluginGUI.h"
#include "tests/rtas/TesselExt/RTASPlugin/cocoa/Modules/ITestEditor.h"

// The skin's picture, drawn over the whole view, with a context menu whose
// "Save Picture..." asks for a file in a save panel and writes the picture
// there as PNG (through a submenu too, "More > Save Picture..."), and whose
// "Load Picture..." shows the PNG picked in an open panel instead: what the
// command-line host's menu and panel steps drive.
@interface TesselTestEditorPictureView : NSView
{
@public
  NSImage* picture;
}
@end

@implementation TesselTestEditorPictureView
- (void)drawRect:(NSRect)__attribute__((unused))rect
{
  [picture drawInRect:[self bounds] fromRect:NSZeroRect operation:NSCompositeCopy fraction:1];
}
- (NSMenu*)menuForEvent:(NSEvent*)__attribute__((unused))event
{
  NSMenu* menu = [[[NSMenu alloc] initWithTitle:@"Picture"] autorelease];
  [[menu addItemWithTitle:@"Save Picture..." action:@selector(savePicture:) keyEquivalent:@""] setTarget:self];
  [[menu addItemWithTitle:@"Load Picture..." action:@selector(loadPicture:) keyEquivalent:@""] setTarget:self];
  NSMenu* more = [[[NSMenu alloc] initWithTitle:@"More"] autorelease];
  [[more addItemWithTitle:@"Save Picture..." action:@selector(savePicture:) keyEquivalent:@""] setTarget:self];
  [menu setSubmenu:more forItem:[menu addItemWithTitle:@"More" action:NULL keyEquivalent:@""]];
  return menu;
}
- (void)savePicture:(id)__attribute__((unused))sender
{
  NSSavePanel* panel = [NSSavePanel savePanel];
  if ([panel runModal] != NSOKButton)
    return;
  NSBitmapImageRep* bitmap = [[NSBitmapImageRep alloc] initWithData:[picture TIFFRepresentation]];
  NSData* png = [bitmap representationUsingType:NSPNGFileType properties:[NSDictionary dictionary]];
  [png writeToFile:[panel filename] atomically:YES];
  [bitmap release];
}
- (void)loadPicture:(id)__attribute__((unused))sender
{
  NSOpenPanel* panel = [NSOpenPanel openPanel];
  if ([panel runModalForDirectory:nil file:nil types:[NSArray arrayWithObject:@"png"]] != NSOKButton)
    return;
  NSImage* loaded = [[NSImage alloc] initWithContentsOfFile:[panel filename]];
  if (loaded == nil)
    return;
  [picture release];
  picture = loaded;
  [self setNeedsDisplay:YES];
}
- (void)dealloc
{
  [picture release];
  [super dealloc];
}
@end

namespace TesselExt::RTASPlugin::Testing {

namespace {

using Tessel::Core::C2DSize;

class CTestEditor : public ITestEditor
{
public:
  ~CTestEditor() override
  {
    [m_view removeFromSuperview];
    [m_view release];
  }

  bool Serialize(Tessel::Serialization::IWriteDataStream& stream) const override
  {
    return stream.WriteInt("opened", m_opened);
  }
  bool DeSerialize(const Tessel::Serialization::IReadDataStream& stream) override
  {
    m_opened = 0;
    return stream.ReadInt("opened", m_opened);
  }

  // Without the plug-in, the editor leaves its view, as the skinned one does.
  void Connect(Tessel::Audio::Plugin::IPluginGUIConnections* connections) override
  {
    if (connections == nullptr)
    {
      Close();
      return;
    }
    if (const Tessel::Audio::Plugin::IAudioPluginDataPath* paths = connections->GetDataPaths())
    {
      const std::string skin = paths->GetDefaultSkinPath();
      m_picturePath = skin.substr(0, skin.rfind('/') + 1) + kSkinFile;
    }
  }

  bool Open(Tessel::GUI::SNativeView* parent) override
  {
    NSView* parentView = reinterpret_cast<NSView*>(parent);
    if (parentView == nil)
      return false;
    if (m_view == nil)
      MakeView();
    [m_view removeFromSuperview];
    [parentView addSubview:m_view];
    PlaceAtTopLeft();
    m_parent = parent;
    ++m_opened;
    return true;
  }
  void Close() override
  {
    [m_view removeFromSuperview];
    m_parent = nullptr;
  }
  void OnIdle() override {}
  void SetVisible(bool visible) override { [m_view setHidden:visible ? NO : YES]; }
  void SetBounds(const SBounds&) override {}
  void Invalidate() override {}
  C2DSize GetSize() override { return m_size; }
  const char* GetText() override { return ""; }
  Tessel::GUI::SNativeView* GetNativeView() override { return reinterpret_cast<Tessel::GUI::SNativeView*>(m_view); }
  Tessel::Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
  Tessel::Core::IEventProvider& GetStateChangedEvent() override { return m_stateChanged; }
  float GetOpacity() override { return m_opacity; }
  Tessel::Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChanged; }

  void Resize(const C2DSize& size) override
  {
    m_size = size;
    [m_view setFrameSize:NSMakeSize(size.width, size.height)];
    PlaceAtTopLeft();
    m_sizeChanged.Notify();
  }
  void ChangeOpacity(float opacity) override
  {
    m_opacity = opacity;
    m_opacityChanged.Notify();
  }
  Tessel::GUI::SNativeView* GetView() override { return reinterpret_cast<Tessel::GUI::SNativeView*>(m_view); }
  Tessel::GUI::SNativeView* GetParentView() override { return m_parent; }

private:
  // At the top-left corner of the view it is in, as a toolkit widget at
  // (0, 0) stands.
  void PlaceAtTopLeft()
  {
    NSView* parent = [m_view superview];
    if (parent == nil)
      return;
    const CGFloat top = [parent isFlipped] ? 0 : NSMaxY([parent bounds]) - NSHeight([m_view frame]);
    [m_view setFrameOrigin:NSMakePoint(0, top)];
  }

  // The picture's view, hidden until the host shows the editor; 0 x 0 when
  // the picture cannot be read.
  void MakeView()
  {
    NSImage* picture = [[NSImage alloc] initWithContentsOfFile:[NSString stringWithUTF8String:m_picturePath.c_str()]];
    const NSSize size = picture != nil ? [picture size] : NSZeroSize;
    m_size = C2DSize(static_cast<int>(size.width), static_cast<int>(size.height));
    TesselTestEditorPictureView* view =
      [[TesselTestEditorPictureView alloc] initWithFrame:NSMakeRect(0, 0, size.width, size.height)];
    view->picture = picture;
    [view setHidden:YES];
    m_view = view;
  }

  TesselTestEditorPictureView* m_view = nil;
  Tessel::GUI::SNativeView* m_parent = nullptr;
  std::string m_picturePath;
  C2DSize m_size;
  float m_opacity = 1.0f;
  int m_opened = 0;
  Tessel::Core::CEventProvider m_sizeChanged;
  Tessel::Core::CEventProvider m_stateChanged;
  Tessel::Core::CEventProvider m_opacityChanged;
};

} // namespace

} // namespace TesselExt::RTASPlugin::Testing

Tessel::Audio::Plugin::IPluginGUI* CreatePluginGUI()
{
  return new TesselExt::RTASPlugin::Testing::CTestEditor;
}
