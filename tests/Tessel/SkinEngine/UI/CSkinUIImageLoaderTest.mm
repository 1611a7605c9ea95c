#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Containers/CNamedAttributes.h"
#include "gui/GUI/CCursor.h"
#include "tests/Tessel/SkinEngine/UI/CHandlerRig.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::SkinEngine {
namespace {

using Platform::Cocoa::Testing::CGUITest;

NSCursor* Native(const GUI::ICursor& cursor)
{
  return reinterpret_cast<NSCursor*>(cursor.GetNativeCursor());
}

class CSkinUIImageLoaderCursorsTest : public CGUITest
{
protected:
  // The cursor of a "cursor" attribute; none for null.
  std::unique_ptr<GUI::CCursor> Load(const char* value)
  {
    Containers::CNamedAttributes attributes;
    if (value != nullptr)
      attributes.SetValue("cursor", value);
    return std::unique_ptr<GUI::CCursor>(rig.handler.LoadCursorAttribute(attributes));
  }
  std::string LastMessage() const
  {
    const std::vector<std::string> messages = Testing::Messages(rig.log);
    return messages.empty() ? "" : messages.back();
  }

  Testing::CHandlerRig rig;
};

TEST_F(CSkinUIImageLoaderCursorsTest, SystemCursorsAreFoundByTheirExactNames)
{
  const struct
  {
    const char* value;
    int kind;  // -1: unknown
  } cases[] = {
    {"system::normal", 0},        {"system::hand", 1},
    {"system::cross", 2},         {"system::wait", 3},
    {"system::up", 4},            {"system::size", 5},
    {"system::size_h", 6},        {"system::size_v", 7},
    {"system::size_up_left", 8},  {"system::size_up_right", 9},
    {"system::no", 10},           {"system::working", 11},
    {"system::Ibeam", 12},        {"system::open_hand", 13},
    // As a skin's folder resolves it.
    {"/skins/blue/system::cross", 2},
    {"system::Hand", -1},         {"system::ibeam", -1},
    {"system::", -1},             {"system::hand ", -1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.value);
    rig.log.Clear();
    std::unique_ptr<GUI::CCursor> cursor = Load(c.value);
    if (c.kind < 0)
    {
      EXPECT_EQ(cursor, nullptr);
      const std::string name = std::string(c.value).substr(std::string(c.value).find("::") + 2);
      EXPECT_EQ(LastMessage(), "W: '" + name + "': unknown system cursor. Using default cursor instead.");
      continue;
    }
    ASSERT_NE(cursor, nullptr);
    std::unique_ptr<GUI::CCursor> expected(GUI::CCursor::CreateSystemCursor(c.kind));
    EXPECT_EQ(Native(*cursor), Native(*expected));
    EXPECT_EQ(LastMessage(), "");
  }
  rig.log.Clear();
  EXPECT_EQ(Load(nullptr), nullptr);
  EXPECT_EQ(LastMessage(), "");
}

TEST_F(CSkinUIImageLoaderCursorsTest, ACursorFileGivesAnImageCursorAndAFileWithoutOneAWarning)
{
  const std::string png = rig.folder.Path("grab.png");
  ASSERT_TRUE(Tessel::Testing::WritePicture(png, 16, 16, [](int x, int y) { return x == y ? 0xFF000000u : 0u; }));
  std::unique_ptr<GUI::CCursor> cursor = Load(png.c_str());
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE([Native(*cursor) isKindOfClass:[NSCursor class]]);
  EXPECT_EQ(LastMessage(), "");

  Tessel::Testing::CTestLightWidget widget(Core::C2DRectangle(0, 0, 20, 20));
  widget.SetCursor(cursor.get());
  cursor.reset();
  ASSERT_NE(widget.GetCursor(), nullptr);
  EXPECT_EQ(Native(*widget.GetCursor()).image.size.width, 16);

  const std::string text = rig.folder.Write("grab.cur", "not a picture");
  for (const std::string& path : {rig.folder.Path("gone.png"), text})
  {
    SCOPED_TRACE(path);
    EXPECT_EQ(Load(path.c_str()), nullptr);
    EXPECT_EQ(LastMessage(), "W: '" + path + "': could not load cursor. Using default cursor instead.");
  }
}

} // namespace
} // namespace Tessel::SkinEngine
