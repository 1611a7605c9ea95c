#include <gtest/gtest.h>

#include "gui/cocoa/COSXEnableEvent.h"
#include "gui/cocoa/COSXKeyEvent.h"
#include "gui/cocoa/COSXModifierKeyEvent.h"
#include "gui/cocoa/COSXMouseEvent.h"
#include "gui/cocoa/COSXMouseWheelEvent.h"
#include "gui/cocoa/COSXNativeBoolReturnEvent.h"
#include "gui/cocoa/COSXNativeHitTestEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/COSXOpenEvent.h"
#include "gui/cocoa/COSXPositionEvent.h"
#include "gui/cocoa/COSXSizeEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

// GNUstep makes wheel events through a constructor it does not advertise.
@interface NSEvent (TesselWheelEvents)
+ (NSEvent*)mouseEventWithType:(NSEventType)type
                      location:(NSPoint)location
                 modifierFlags:(NSUInteger)flags
                     timestamp:(NSTimeInterval)time
                  windowNumber:(NSInteger)windowNum
                       context:(NSGraphicsContext*)context
                   eventNumber:(NSInteger)eventNum
                    clickCount:(NSInteger)clickNum
                      pressure:(float)pressureValue
                  buttonNumber:(NSInteger)buttonNum
                        deltaX:(CGFloat)deltaX
                        deltaY:(CGFloat)deltaY
                        deltaZ:(CGFloat)deltaZ;
@end

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Platform::Cocoa::Testing::CGUITest;
using Private::COSXNativeNSEvent;

class EventObjectsTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(200, 100));
  }

  NSEvent* Key(NSEventType type, NSString* characters, NSString* ignoringModifiers, NSUInteger flags = 0)
  {
    return KeyEvent(m_window, type, characters, ignoringModifiers, flags);
  }

  NSWindow* m_window = nil;
};

NSString* Characters(std::initializer_list<unichar> units)
{
  std::vector<unichar> text(units);
  return [NSString stringWithCharacters:text.data() length:text.size()];
}

TEST_F(EventObjectsTest, KeyCodesFollowTheCharactersWithoutModifiers)
{
  struct Case
  {
    std::initializer_list<unichar> characters;
    int code;
  };
  const Case cases[] = {
    {{'a'}, 0},     {{0x0D}, 1},    {{' '}, 2},     {{0x1B}, 4},    {{0xF700}, 7},  {{0xF701}, 8},
    {{0xF702}, 9},  {{0xF703}, 10}, {{0xF72C}, 11}, {{0xF72D}, 12}, {{0xF735}, 6},  {{0xF736}, 15},
    {{0xF73B}, 15}, {{0xF73C}, 0},  {{0xF73F}, 15}, {{0xF747}, 15}, {{0xF748}, 0},  {{0xF704}, 0},
    {{'a', 'b'}, 15}, {{}, 15},
  };
  for (const Case& c : cases)
  {
    NSString* text = Characters(c.characters);
    SCOPED_TRACE([text length] > 0 ? [text characterAtIndex:0] : 0);
    for (NSEventType type : {NSKeyDown, NSKeyUp})
    {
      COSXNativeNSEvent native(nil, @selector(keyDown:), Key(type, @"x", text));
      const Private::COSXKeyEvent key(&native);
      EXPECT_EQ(c.code, key.GetKeyCode());
      EXPECT_TRUE(key.IsValid());
    }
  }
}

TEST_F(EventObjectsTest, TheCharacterIsOneTypedUnitThatFitsOneByte)
{
  struct Case
  {
    NSString* characters;
    char character;
  };
  const Case cases[] = {
    {@"A", 'A'},
    {Characters({0x0000}), '\0'},
    {Characters({0x00E9}), static_cast<char>(-23)},
    // The last one-byte character answers its byte, the value of "none".
    {Characters({0x00FF}), static_cast<char>(-1)},
    {Characters({'a', 'b'}), static_cast<char>(-1)},
    {@"", static_cast<char>(-1)},
    // Beyond one byte: the low bytes would be other keys' characters.
    {Characters({0x0100}), static_cast<char>(-1)},
    {Characters({0x0165}), static_cast<char>(-1)},  // t with caron: "e"
    {Characters({0x0164}), static_cast<char>(-1)},  // T with caron: "d"
    {Characters({0x0E2B}), static_cast<char>(-1)},  // Thai ho hip: "+"
    {Characters({0x0E2D}), static_cast<char>(-1)},  // Thai o ang: "-"
    {Characters({0xF729}), static_cast<char>(-1)},  // Home: ")"
    {Characters({0xF72B}), static_cast<char>(-1)},  // End: "+"
    {Characters({0xFFFF}), static_cast<char>(-1)},
    // A character beyond the 16-bit plane: two units.
    {Characters({0xD83D, 0xDE00}), static_cast<char>(-1)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << std::hex << ([c.characters length] > 0 ? [c.characters characterAtIndex:0] : 0)
                                    << " of " << [c.characters length]);
    COSXNativeNSEvent native(nil, @selector(keyDown:), Key(NSKeyDown, c.characters, @"a", NSShiftKeyMask));
    const Private::COSXKeyEvent key(&native);
    EXPECT_EQ(c.character, key.GetCharacter());
    EXPECT_EQ(0, key.GetKeyCode());
    EXPECT_FALSE(key.IsModifierDown(kModifierOption));
    EXPECT_TRUE(key.IsModifierDown(kModifierShift));
    EXPECT_FALSE(key.IsModifierDown(kModifierControl));
    EXPECT_FALSE(key.IsModifierDown(3));
  }
}

TEST_F(EventObjectsTest, ModifierChangesGiveOptionBeforeShift)
{
  struct Case
  {
    NSUInteger flags;
    int code;
  };
  const Case cases[] = {
    {NSAlternateKeyMask | NSShiftKeyMask, 6},
    {NSAlternateKeyMask, 6},
    {NSShiftKeyMask, 5},
    {NSControlKeyMask, 15},
    // GNUstep's left Alt key.
    {NSCommandKeyMask, 6},
    {NSCommandKeyMask | NSShiftKeyMask, 6},
    {0, 15},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.flags);
    NSEvent* flags = Key(NSFlagsChanged, @"", @"", c.flags);
    ASSERT_NE(nil, flags);
    EXPECT_EQ(c.code, OSXGUIUtils::GetKeyCode(flags));
    COSXNativeNSEvent native(nil, @selector(flagsChanged:), flags);
    const Private::COSXModifierKeyEvent modifier(&native, c.code);
    EXPECT_EQ(c.code, modifier.GetKeyCode());
    EXPECT_EQ(static_cast<char>(-1), modifier.GetCharacter());
    EXPECT_EQ((c.flags & NSShiftKeyMask) != 0, modifier.IsModifierDown(kModifierShift));
    // A synthetic event: nothing to hand back to Cocoa.
    EXPECT_EQ(nullptr, modifier.GetNativeEvent().GetObject());
    EXPECT_EQ(0, modifier.GetNativeEvent().CallSuper(reinterpret_cast<NativeClassHandle>([NSView class])));
  }
  NSEvent* mouse = [NSEvent mouseEventWithType:NSLeftMouseDown location:NSZeroPoint modifierFlags:0 timestamp:0
                                  windowNumber:0 context:nil eventNumber:0 clickCount:1 pressure:1];
  EXPECT_EQ(15, OSXGUIUtils::GetKeyCode(mouse));
  EXPECT_EQ(15, OSXGUIUtils::GetKeyCode(nil));
}

// GNUstep's default key map gives the left Alt key the Command flag and the
// right one the Alternate flag: a click with either holds option.
TEST_F(EventObjectsTest, AClickWithEitherAltKeyHoldsOption)
{
  struct Case
  {
    NSUInteger flags;
    bool option;
  };
  const Case cases[] = {
    {NSAlternateKeyMask, true},
    {NSCommandKeyMask, true},
    {NSShiftKeyMask, false},
    {0, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.flags);
    NSEvent* event = [NSEvent mouseEventWithType:NSLeftMouseDown location:NSZeroPoint modifierFlags:c.flags
                                       timestamp:0 windowNumber:0 context:nil eventNumber:0 clickCount:1 pressure:1];
    COSXNativeNSEvent native(nil, @selector(mouseDown:), event);
    EXPECT_EQ(c.option, Private::COSXMouseEvent(&native, true, false, false).IsModifierDown(kModifierOption));
  }
}

TEST_F(EventObjectsTest, MousePositionsAreInTheReceivingViewFlippedUnlessTheViewIs)
{
  NSView* content = SetContent(m_window, NSMakeSize(200, 100));
  NSView* plain = [[NSView alloc] initWithFrame:NSMakeRect(20, 0, 100, 100)];
  NSView* flipped = [[OSXGUIUtils::GetFlippedClass([NSView class]) alloc] initWithFrame:NSMakeRect(20, 0, 100, 100)];
  [content addSubview:plain];
  [content addSubview:flipped];
  [plain release];
  [flipped release];
  ASSERT_TRUE([flipped isFlipped]);
  EXPECT_EQ(OSXGUIUtils::GetFlippedClass([NSView class]), OSXGUIUtils::GetFlippedClass([NSView class]));

  NSEvent* event = [NSEvent mouseEventWithType:NSLeftMouseDown location:NSMakePoint(30, 0)
                                 modifierFlags:NSAlternateKeyMask timestamp:0
                                  windowNumber:[m_window windowNumber] context:nil eventNumber:0
                                    clickCount:1 pressure:1];
  COSXNativeNSEvent inPlain(plain, @selector(mouseDown:), event);
  const Private::COSXMouseEvent plainMouse(&inPlain, true, false, true);
  EXPECT_EQ(C2DPoint(10, 99), plainMouse.GetPosition());
  EXPECT_TRUE(plainMouse.IsModifierDown(kModifierOption));
  EXPECT_FALSE(plainMouse.IsModifierDown(kModifierShift));
  EXPECT_TRUE(plainMouse.IsButtonDown(kButtonLeft));
  EXPECT_TRUE(plainMouse.IsButtonDown(kButtonRight));
  EXPECT_FALSE(plainMouse.IsButtonDown(kButtonOther));
  EXPECT_FALSE(plainMouse.IsButtonDown(3));
  EXPECT_TRUE(plainMouse.IsAnyButtonDown());
  EXPECT_EQ(&inPlain, &plainMouse.GetNativeEvent());

  COSXNativeNSEvent inFlipped(flipped, @selector(mouseDown:), event);
  // A flipped view counts from its top edge already: the window's bottom
  // edge is its y = 100.
  EXPECT_EQ(C2DPoint(10, 100), Private::COSXMouseEvent(&inFlipped, false, false, false).GetPosition());

  // Without an event object or a view there is no position and no button.
  COSXNativeNSEvent notAnEvent(plain, @selector(mouseDown:), plain);
  const Private::COSXMouseEvent none(&notAnEvent, true, true, true);
  EXPECT_EQ(C2DPoint(), none.GetPosition());
  EXPECT_FALSE(none.IsAnyButtonDown());
  COSXNativeNSEvent notAView(m_window, @selector(mouseDown:), event);
  EXPECT_EQ(C2DPoint(), Private::COSXMouseEvent(&notAView, true, false, false).GetPosition());
}

TEST_F(EventObjectsTest, WheelDeltasTruncateTowardZero)
{
  const struct
  {
    double delta;
    int expected;
  } cases[] = {{-2.7, -2}, {0.5, 0}, {3.0, 3}, {1e12, 2147483647}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.delta);
    NSEvent* wheel = [NSEvent mouseEventWithType:NSScrollWheel location:NSZeroPoint modifierFlags:NSControlKeyMask
                                       timestamp:0 windowNumber:[m_window windowNumber] context:nil
                                     eventNumber:0 clickCount:0 pressure:0 buttonNumber:0 deltaX:0
                                          deltaY:c.delta deltaZ:0];
    COSXNativeNSEvent native(nil, @selector(scrollWheel:), wheel);
    const Private::COSXMouseWheelEvent event(&native);
    EXPECT_EQ(c.expected, event.GetDelta());
    EXPECT_TRUE(event.IsModifierDown(kModifierControl));
  }
}

TEST_F(EventObjectsTest, SyntheticEventsAnswerWhatTheyWereBuiltWith)
{
  const Private::COSXSizeEvent size(Core::C2DSize(30, 40));
  EXPECT_EQ(Core::C2DSize(30, 40), size.GetSize());
  const Private::COSXOpenEvent open(Core::C2DRectangle(1, 2, 3, 4));
  const Core::C2DRectangle rect = open.GetRect();
  EXPECT_EQ(1, rect.x);
  EXPECT_EQ(2, rect.y);
  EXPECT_EQ(3, rect.width);
  EXPECT_EQ(4, rect.height);
  const Private::COSXPositionEvent position(C2DPoint(5, 6));
  EXPECT_EQ(C2DPoint(), position.GetPosition());
  EXPECT_EQ(nullptr, size.GetNativeEvent().GetArguments());

  Private::COSXNativeBoolEvent enable(nil, @selector(setEnabled:), YES);
  EXPECT_TRUE(Private::COSXEnableEvent(&enable).IsEnabled());
  Private::COSXNativeBoolEvent disable(nil, @selector(setEnabled:), NO);
  EXPECT_FALSE(Private::COSXEnableEvent(&disable).IsEnabled());
}

// Classes for CallSuper: a base that answers and records, a derived class
// whose instances are the receivers.
int g_baseCalls = 0;
id g_baseArgument = nil;

BOOL BaseAnswer(id, SEL)
{
  ++g_baseCalls;
  return YES;
}

void BaseTake(id, SEL, id argument)
{
  ++g_baseCalls;
  g_baseArgument = argument;
}

void CompleteBase(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "probeAnswer", OSXRuntime::ToImplementation(&BaseAnswer), "c@:");
  OSXRuntime::AddMethod(nativeClass, "probeTake:", OSXRuntime::ToImplementation(&BaseTake), "v@:@");
}

BOOL DerivedAnswer(id, SEL)
{
  return NO;
}

void CompleteDerived(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "probeAnswer", OSXRuntime::ToImplementation(&DerivedAnswer), "c@:");
}

TEST_F(EventObjectsTest, CallSuperRunsTheGivenClassesImplementationOnTheReceiver)
{
  Class base = OSXRuntime::GetOrBuildCallbackClass("CSuperProbeBase", &CompleteBase);
  std::unique_ptr<char[]> derivedName(OSXRuntime::MakeClassName("CSuperProbeDerived"));
  Class derived = OSXRuntime::GetOrBuildClass(derivedName.get(), base, &CompleteDerived);
  ASSERT_NE(Nil, derived);
  id receiver = OSXRuntime::CreateInstance(derived);
  const auto superclass = reinterpret_cast<NativeClassHandle>(base);
  g_baseCalls = 0;

  Private::COSXNativeBoolReturnEvent answer(receiver, sel_registerName("probeAnswer"));
  EXPECT_EQ(1, answer.CallSuper(superclass));
  EXPECT_EQ(YES, answer.GetAnswer());
  EXPECT_EQ(1, g_baseCalls);

  NSEvent* event = Key(NSKeyDown, @"a", @"a");
  COSXNativeNSEvent take(receiver, sel_registerName("probeTake:"), event);
  EXPECT_EQ(0, take.CallSuper(superclass));
  EXPECT_EQ(2, g_baseCalls);
  EXPECT_EQ(event, g_baseArgument);
  EXPECT_EQ(reinterpret_cast<NativeEventObjectHandle>(event), take.GetNSEvent());

  // Nothing is sent without an event, a superclass, a selector, or to a
  // class that does not implement it.
  COSXNativeNSEvent noEvent(receiver, sel_registerName("probeTake:"), receiver);
  EXPECT_EQ(0, noEvent.CallSuper(superclass));
  EXPECT_EQ(0, take.CallSuper(nullptr));
  Private::COSXNativeEvent noSelector(receiver, nullptr);
  EXPECT_EQ(0, noSelector.CallSuper(superclass));
  Private::COSXNativeBoolReturnEvent notImplemented(receiver, sel_registerName("probeAnswer"));
  EXPECT_EQ(0, notImplemented.CallSuper(reinterpret_cast<NativeClassHandle>([NSObject class])));
  EXPECT_EQ(NO, notImplemented.GetAnswer());
  EXPECT_EQ(2, g_baseCalls);
  [receiver release];
}

TEST_F(EventObjectsTest, HitTestKeepsTheSuperclassesAnswer)
{
  NSView* content = SetContent(m_window, NSMakeSize(200, 100));
  NSView* view = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 50, 50)];
  [content addSubview:view];
  [view release];
  Private::COSXNativeHitTestEvent inside(view, @selector(hitTest:), NSMakePoint(10, 10));
  EXPECT_EQ(nil, inside.GetAnswer());
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(view),
            inside.CallSuper(reinterpret_cast<NativeClassHandle>([NSView class])));
  EXPECT_EQ(view, inside.GetAnswer());
  EXPECT_EQ(10, static_cast<NSPoint*>(inside.GetArguments())->x);
  Private::COSXNativeHitTestEvent outside(view, @selector(hitTest:), NSMakePoint(80, 10));
  EXPECT_EQ(0, outside.CallSuper(reinterpret_cast<NativeClassHandle>([NSView class])));
  EXPECT_EQ(nil, outside.GetAnswer());
}

} // namespace
} // namespace Tessel::GUI
