#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/TIArgReturnCommand.h"
#include "foundation/Core/TValue.h"
#include "graphics/CGraphicResourcesManager.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "tests/Tessel/SkinEngine/UI/CBuildContextRig.h"
#include "tests/graphics/TestPictures.h"

namespace Tessel::SkinEngine {
namespace {

using AttributeList = std::vector<std::pair<const char*, const char*>>;
using DataModel::GUIWidgets::CPushableImageWidgetGraphics;
namespace PushableWidget = DataModel::GUIWidgets::PushableWidget;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// The loader alone on a build context of its own; pictures in the rig's
// skin folder, 4 x 4 unless said: an opaque picture's blue tells which it
// is; a mask is white on its left half, black on its right.
class CSkinUIImageLoaderTest : public ::testing::Test
{
protected:
  void Picture(const char* name, std::uint8_t tag, int width = 4)
  {
    ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path(name), width, 4,
                                              [tag](int, int) { return 0xFF000000u | tag; }));
  }
  void Mask(const char* name)
  {
    ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path(name), 4, 4,
                                              [](int x, int) { return x < 2 ? kWhite : kBlack; }));
  }
  // Outside a parse the parser has no skin folder to resolve against: the
  // files are named by their whole paths.
  Containers::CNamedAttributes Make(const AttributeList& values) const
  {
    Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : values)
      attributes.SetValue(name, rig.folder.Path(value).c_str());
    return attributes;
  }

  Graphics::CGraphicResourcesManager& Cache() { return GUI::CResourcesManager::GetInstance().GetGraphicResourcesManager(); }

  // The shares of a cached picture other than the cache's own and the one
  // this asks with.
  int OtherShares(const char* name)
  {
    std::unique_ptr<Graphics::ISharedImage> image(Cache().GetImage(rig.folder.Path(name).c_str(), nullptr));
    return image != nullptr ? image->GetShareCount() - 2 : -1;
  }

  Testing::CBuildContextRig rig;
};

// The word drawn at (x, 0) of a catalog entry, over transparent black.
std::uint32_t Drawn(const Graphics::CImageCatalog& catalog, int index, int x)
{
  Tessel::Testing::CTarget target(4, 4);
  catalog.Draw(index, *target.surface, Core::C2DRectangle(0, 0, 4, 4), Core::C2DPoint(0, 0));
  return target.At(x, 0);
}

TEST_F(CSkinUIImageLoaderTest, AnImageTakesItsMaskAndMouseMaskByNameOrByTheDerivedFileName)
{
  Picture("a.png", 1);
  Mask("a_mask.png");
  Picture("b.png", 2);
  Mask("explicit.png");
  Picture("c.png", 3);
  Mask("c_mouse_mask.png");
  Mask("mouse.png");
  rig.folder.Write("text.png", "not a picture");

  struct SCase
  {
    AttributeList attributes;
    std::vector<const char*> parts;
    bool hasMask;
    std::uint32_t left;   // drawn at (0, 0); 0: no image
    std::uint32_t right;  // drawn at (3, 0)
    bool mouseMask;
  };
  const SCase cases[] = {
    // The mask file beside the image, by its derived name.
    {{{"image", "a.png"}}, {"image"}, true, 0xFF000001u, 0, false},
    // No mask file: the plain image.
    {{{"image", "b.png"}}, {"image"}, false, 0xFF000002u, 0xFF000002u, false},
    // A mask named by its own attribute; a named one that is not there.
    {{{"image", "b.png"}, {"image_mask", "explicit.png"}}, {"image"}, true, 0xFF000002u, 0, false},
    {{{"image", "b.png"}, {"image_mask", "gone.png"}}, {"image"}, false, 0xFF000002u, 0xFF000002u, false},
    // Joined name parts, and the mouse mask derived from the image.
    {{{"image_hover", "c.png"}}, {"image", "_hover"}, false, 0xFF000003u, 0xFF000003u, true},
    {{{"image", "b.png"}, {"image_mouse_mask", "mouse.png"}}, {"image"}, false, 0xFF000002u, 0xFF000002u, true},
    // No picture: none, whatever its mask.
    {{{"image", "gone.png"}, {"image_mask", "explicit.png"}}, {"image"}, true, 0, 0, false},
    {{{"image", "text.png"}}, {"image"}, false, 0, 0, false},
    {{{"image_hover", "b.png"}}, {"image"}, false, 0, 0, false},
    {{}, {"image"}, false, 0, 0, false},
  };
  for (const SCase& c : cases)
  {
    std::string trace;
    for (const auto& [name, value] : c.attributes)
      trace += std::string(name) + "=" + value + " ";
    SCOPED_TRACE(trace);
    Graphics::ISharedImage* image = nullptr;
    Graphics::ISharedBitmap* mouseMask = nullptr;
    EXPECT_EQ(rig.imageLoader.LoadImageAttribute(Make(c.attributes), c.parts, image, mouseMask), c.hasMask);
    std::unique_ptr<Graphics::ISharedImage> ownedImage(image);
    std::unique_ptr<Graphics::ISharedBitmap> ownedMouseMask(mouseMask);
    EXPECT_EQ(image != nullptr, c.left != 0);
    EXPECT_EQ(mouseMask != nullptr, c.mouseMask);

    // Into a catalog: the masked image is transparent where its mask is black.
    Graphics::CImageCatalog catalog(1);
    EXPECT_EQ(rig.imageLoader.LoadCatalogImage(catalog, Make(c.attributes), c.parts, 0), c.left != 0);
    EXPECT_EQ(Drawn(catalog, 0, 0), c.left);
    EXPECT_EQ(Drawn(catalog, 0, 3), c.right);
  }
  // The second form takes the whole name.
  Graphics::ISharedImage* image = nullptr;
  Graphics::ISharedBitmap* mouseMask = nullptr;
  EXPECT_TRUE(rig.imageLoader.LoadImageAttribute(Make({{"background_image", "a.png"}, {"background_image_mask", "explicit.png"}}),
                                             "background_image", image, mouseMask));
  delete image;
  EXPECT_EQ(mouseMask, nullptr);
  // Nothing but the cache holds the pictures once the loaders are done.
  for (const char* name : {"a.png", "b.png", "c.png"})
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(OtherShares(name), 0);
  }
}

// Loads the "image" of each element it handles, during a parse, and keeps
// what it draws at (0, 0) and (3, 0): 0 for none or masked out.
class CImageProbe : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>
{
public:
  CImageProbe(CSkinUIImageLoader& loader, std::vector<std::uint32_t>& drawn) : m_loader(loader), m_drawn(drawn) {}
  bool Execute(const Containers::IConstNamedAttributes& attributes) override
  {
    Graphics::CImageCatalog catalog(1);
    m_loader.LoadCatalogImage(catalog, attributes, {"image"}, 0);
    m_drawn.push_back(Drawn(catalog, 0, 0));
    m_drawn.push_back(Drawn(catalog, 0, 3));
    return true;
  }

private:
  CSkinUIImageLoader& m_loader;
  std::vector<std::uint32_t>& m_drawn;
};

TEST_F(CSkinUIImageLoaderTest, ARelativeNameIsResolvedInTheFolderOfTheSkinBeingRead)
{
  // The same names in two skins: the second skin's pictures, its mask
  // included, not the first skin's again.
  const char* skin = R"(<SKIN><PROBE image="p.png"/><PROBE image="p.png"/><PROBE image="q.png"/></SKIN>)";
  const std::string first = rig.folder.Write("one/skin.xml", skin);
  const std::string second = rig.folder.Write("two/skin.xml", skin);
  Picture("one/p.png", 1);
  Picture("two/p.png", 2);
  Mask("two/p_mask.png");
  std::vector<std::uint32_t> drawn;
  rig.parser.RegisterElementHandler("PROBE", new CImageProbe(rig.imageLoader, drawn));
  rig.parser.Parse(first.c_str());
  rig.parser.Parse(second.c_str());
  constexpr std::uint32_t kOne = 0xFF000001u, kTwo = 0xFF000002u;
  EXPECT_EQ(drawn, (std::vector<std::uint32_t>{kOne, kOne, kOne, kOne, 0, 0, kTwo, 0, kTwo, 0, 0, 0}));
}

TEST_F(CSkinUIImageLoaderTest, PushableDrawersTakeTheStatesTheSkinNamesAndFitThem)
{
  Picture("button.png", 11, 6);
  Picture("button_pushed.png", 14);
  Mask("button_pushed_mask.png");
  Picture("button_focus.png", 12);

  struct SCase
  {
    AttributeList attributes;
    std::uint32_t drawn[5];  // at (0, 0) in each state; 0 for none
    int width;
  };
  const SCase cases[] = {
    {{{"image", "button.png"}, {"image_pushed", "button_pushed.png"}}, {0, 0xFF00000Bu, 0, 0, 0xFF00000Eu}, 6},
    {{{"image_focus", "button_focus.png"}, {"image_hover", "gone.png"}}, {0, 0, 0xFF00000Cu, 0, 0}, 4},
    {{{"image_disabled", "button_pushed.png"}, {"image_hover", "button.png"}},
     {0xFF00000Eu, 0, 0, 0xFF00000Bu, 0},
     6},
    {{}, {0, 0, 0, 0, 0}, 0},
  };
  for (const SCase& c : cases)
  {
    std::string trace;
    for (const auto& [name, value] : c.attributes)
      trace += std::string(name) + "=" + value + " ";
    SCOPED_TRACE(trace);
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CPushableImageWidgetGraphics graphics(state);
    EXPECT_TRUE(rig.imageLoader.LoadPushableStateImages(graphics, Make(c.attributes)));
    EXPECT_EQ(graphics.GetSize(), Core::C2DSize(c.width, c.width != 0 ? 4 : 0));
    for (int s = 0; s < 5; ++s)
    {
      SCOPED_TRACE(s);
      state.SetValue(static_cast<PushableWidget::EStateValue>(s));
      Tessel::Testing::CTarget target(4, 4);
      graphics.Draw(*target.surface, nullptr);
      EXPECT_EQ(target.At(0, 0), c.drawn[s]);
    }
  }
  // The pushed image has its mask: transparent on its right.
  Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kPushed);
  CPushableImageWidgetGraphics graphics(state);
  rig.imageLoader.LoadPushableStateImage(graphics, Make({{"image_pushed", "button_pushed.png"}}), {"image", "_pushed"},
                                     PushableWidget::kPushed);
  Tessel::Testing::CTarget target(4, 4);
  graphics.SetSize(Core::C2DSize(4, 4));
  graphics.Draw(*target.surface, nullptr);
  EXPECT_EQ(target.At(3, 0), 0u);
  EXPECT_EQ(target.At(0, 0), 0xFF00000Eu);
}

} // namespace
} // namespace Tessel::SkinEngine
