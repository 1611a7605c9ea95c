/*
 * Checks laid-out lines of text in two ways: by the numbers they report, and by drawing them into
 * small bitmaps and finding which pixels took ink. The fixture supplies one font per test, and the
 * tests create and release the lines themselves. A drawing test sets the text matrix where it
 * needs one, then the text position, draws, and compares the scanned pixels with the bounds the
 * line gave beforehand. Expectations are relations and tolerances rather than stored pictures, so
 * they hold for small differences in glyph shapes. Refused input is recognised by a null result or
 * an empty bitmap together with the captured log message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Line.h"
#include "tests/platform/gfx/GfxTestSupport.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

// The device pixels [x0, x1) x [y0, y1) that differ from zero.
struct Box
{
  // The box starts inside out, so the first inked pixel replaces all four sides through min and
  // max.
  int x0 = 1 << 30;
  int y0 = 1 << 30;
  int x1 = -1;
  int y1 = -1;
  // One inked pixel makes x1 at least 1, so a negative x1 means that none was found.
  bool Empty() const { return x1 < 0; }
};

// Row 0 is the top row of the picture. Black ink in a 32-bit bitmap still counts, because its
// alpha makes the pixel value non-zero.
Box InkOf(CBitmap& bitmap)
{
  Box box;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Value(x, y) != 0)
      {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        // The far sides are exclusive: a single pixel at x = 4 gives x0 = 4 and x1 = 5, which
        // compares directly with a geometric edge.
        box.x1 = std::max(box.x1, x + 1);
        box.y1 = std::max(box.y1, y + 1);
      }
  return box;
}

// The inked pixels lie in the device box, and reach each of its sides, both
// within a pixel.
void ExpectInkFills(const Box& ink, double x0, double y0, double x1, double y1)
{
  // Stops before the starting values of an empty box are compared. The assertion leaves this
  // helper only; the calling test runs on.
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR(x0, ink.x0, 1.0);
  EXPECT_NEAR(y0, ink.y0, 1.0);
  EXPECT_NEAR(x1, ink.x1, 1.0);
  EXPECT_NEAR(y1, ink.y1, 1.0);
}

class TextLine : public ::testing::Test
{
protected:
  void SetUp() override { m_font = FontCreateWithName("DejaVu Sans", 20); }
  void TearDown() override { FontRelease(m_font); }

  FontRef m_font = nullptr;
};

} // namespace

TEST_F(TextLine, MeasuresWidthAscentDescentAndLeading)
{
  LineRef line = LineCreateWithText("Gain", m_font, kBlack, false);
  ASSERT_NE(nullptr, line);
  // Starting at -1 makes an output that is never written fail the checks below.
  double ascent = -1, descent = -1, leading = -1;
  const double width = LineGetTypographicBounds(line, &ascent, &descent, &leading);
  // Four letters at size 20 average between 5 and 20 units each, a range wide enough not to depend
  // on exact glyph widths.
  EXPECT_GT(width, 20.0);
  EXPECT_LT(width, 80.0);
  EXPECT_GT(ascent, descent);
  EXPECT_GT(descent, 0.0);
  EXPECT_GE(leading, 0.0);
  // The ink lies within the typographic box.
  const Rect ink = LineGetImageBounds(line, nullptr);
  EXPECT_GE(ink.origin.x, -0.5);
  EXPECT_LE(ink.origin.x + ink.size.width, width + 0.5);
  // Image bounds are y-up from the baseline, so the box runs from -descent at the bottom to ascent
  // at the top.
  EXPECT_GE(ink.origin.y, -descent);
  EXPECT_LE(ink.origin.y + ink.size.height, ascent);
  EXPECT_NEAR(0.0, ink.origin.y, 0.5); // no descender in "Gain"
  LineRelease(line);

  // Empty text is valid and gives a line, not null. The three outputs still hold the values of
  // "Gain" here, so the zero sum also shows that they are overwritten.
  LineRef empty = LineCreateWithText("", m_font, kBlack, false);
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0.0, LineGetTypographicBounds(empty, &ascent, &descent, &leading));
  EXPECT_EQ(0.0, ascent + descent + leading);
  EXPECT_EQ(0.0, LineGetImageBounds(empty, nullptr).size.width);
  LineRelease(empty);

  // A line break does not break the line.
  LineRef two = LineCreateWithText("ab\ncd", m_font, kBlack, false);
  LineRef one = LineCreateWithText("abcd", m_font, kBlack, false);
  double ascentTwo, ascentOne;
  // The break may take up some width or none, so only "at least as wide" is asked. The equal
  // ascent shows that the height is still that of a single row.
  EXPECT_GE(LineGetTypographicBounds(two, &ascentTwo, nullptr, nullptr),
            LineGetTypographicBounds(one, &ascentOne, nullptr, nullptr));
  EXPECT_EQ(ascentOne, ascentTwo);
  LineRelease(one);
  LineRelease(two);
}

TEST_F(TextLine, DrawsAtTheTextPositionUprightOrMirroredAsTheMatricesSay)
{
  LineRef line = LineCreateWithText("Hg", m_font, kBlack, false);
  const Rect ib = LineGetImageBounds(line, nullptr); // y-up, from the baseline origin
  const double left = ib.origin.x, right = ib.origin.x + ib.size.width;
  const double bottom = ib.origin.y, top = ib.origin.y + ib.size.height;
  // The two checks make sure the ink is lopsided about the baseline; otherwise upright and
  // mirrored text would fill the same box. With a top of 15 and a bottom of -5, upright text on
  // row 40 covers rows 25 to 45, mirrored text 35 to 55.
  ASSERT_LT(bottom, -1.0); // the descender of "g"
  ASSERT_GT(top, 10.0);
  const int height = 60;
  {
    SCOPED_TRACE("flipped context, flipped text matrix: upright, baseline on row y");
    CBitmap bitmap(32, 80, height);
    bitmap.Flip();
    // The -1 undoes the flip of the context for the glyphs. The matrix brings a translation of its
    // own, here zero, so the position is set after it.
    ContextSetTextMatrix(bitmap.Context(), AffineTransformMake(1, 0, 0, -1, 0, 0));
    ContextSetTextPosition(bitmap.Context(), 10, 40);
    LineDraw(line, bitmap.Context());
    ExpectInkFills(InkOf(bitmap), 10 + left, 40 - top, 10 + right, 40 - bottom);
  }
  {
    SCOPED_TRACE("flipped context, identity text matrix: mirrored");
    CBitmap bitmap(32, 80, height);
    bitmap.Flip();
    // Without the flipped matrix a glyph's up direction runs down the rows, so the ink goes from
    // 20 + bottom to 20 + top.
    ContextSetTextPosition(bitmap.Context(), 10, 20);
    LineDraw(line, bitmap.Context());
    ExpectInkFills(InkOf(bitmap), 10 + left, 20 + bottom, 10 + right, 20 + top);
  }
  {
    SCOPED_TRACE("y-up context, identity text matrix: upright");
    CBitmap bitmap(32, 80, height);
    // In y-up space a height y lies at row 60 - y, so this baseline is at row 40.
    ContextSetTextPosition(bitmap.Context(), 10, 20);
    LineDraw(line, bitmap.Context());
    ExpectInkFills(InkOf(bitmap), 10 + left, height - (20 + top), 10 + right, height - (20 + bottom));
  }
  {
    SCOPED_TRACE("through a translated CTM and the text matrix's own position");
    CBitmap bitmap(32, 80, height);
    bitmap.Flip();
    ContextTranslateCTM(bitmap.Context(), 5, 7);
    // The translations add up: 5 + 3 gives x = 8 and 7 + 33 gives row 40, the same rows as in the
    // first case.
    ContextSetTextMatrix(bitmap.Context(), AffineTransformMake(1, 0, 0, -1, 3, 33));
    LineDraw(line, bitmap.Context());
    ExpectInkFills(InkOf(bitmap), 8 + left, 40 - top, 8 + right, 40 - bottom);
    // Given a context, the bounds are moved by the text position (3, 33) but not by the CTM's (5,
    // 7). They also stay y-up: the origin is 33 + bottom, although the matrix flips the glyphs.
    const Rect moved = LineGetImageBounds(line, bitmap.Context());
    EXPECT_DOUBLE_EQ(3 + left, moved.origin.x);
    EXPECT_DOUBLE_EQ(33 + bottom, moved.origin.y);
  }
  LineRelease(line);
}

TEST_F(TextLine, ACentredLineIsCentredWithinAPixel)
{
  // The word reads the same from both sides, so the middle of its ink should match the middle of
  // its measured width.
  LineRef line = LineCreateWithText("HUH", m_font, kBlack, false);
  const double width = LineGetTypographicBounds(line, nullptr, nullptr, nullptr);
  CBitmap bitmap(32, 100, 30);
  bitmap.Flip();
  ContextSetTextMatrix(bitmap.Context(), AffineTransformMake(1, 0, 0, -1, 0, 0));
  ContextSetTextPosition(bitmap.Context(), (100 - width) / 2, 25);
  LineDraw(line, bitmap.Context());
  const Box ink = InkOf(bitmap);
  // With an exclusive right side the mean of both sides is the true centre: ink over [30, 70)
  // gives 50.
  EXPECT_NEAR(50.0, (ink.x0 + ink.x1) / 2.0, 1.0);
  LineRelease(line);
}

TEST_F(TextLine, UnderlineAndColourByRelation)
{
  LineRef plain = LineCreateWithText("HH", m_font, kRed, false);
  LineRef underlined = LineCreateWithText("HH", m_font, kRed, true);
  EXPECT_NEAR(0.0, LineGetImageBounds(plain, nullptr).origin.y, 0.5);
  // "HH" has no descender, so only the underline can pull the bounds below the baseline.
  EXPECT_LT(LineGetImageBounds(underlined, nullptr).origin.y, -0.5); // below the baseline
  double plainWidth = LineGetTypographicBounds(plain, nullptr, nullptr, nullptr);
  EXPECT_EQ(plainWidth, LineGetTypographicBounds(underlined, nullptr, nullptr, nullptr));

  Box boxes[2];
  for (int i = 0; i < 2; ++i)
  {
    CBitmap bitmap(32, 60, 40);
    bitmap.Flip();
    ContextSetTextMatrix(bitmap.Context(), AffineTransformMake(1, 0, 0, -1, 0, 0));
    ContextSetTextPosition(bitmap.Context(), 5, 25);
    LineDraw(i == 0 ? plain : underlined, bitmap.Context());
    boxes[i] = InkOf(bitmap);
    // Premultiplied pure red: red equals alpha, no green, no blue.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
      {
        // Alpha is the top byte, then red, with green and blue in the low 16 bits. A half-covered
        // pixel such as 0x80800000 passes; 0x80FF0000, not premultiplied, would fail, and so would
        // coloured fringes at glyph edges.
        const uint32_t w = bitmap.Value(x, y);
        ASSERT_EQ(w >> 24, w >> 16 & 255) << x << ", " << y;
        ASSERT_EQ(0u, w & 0xFFFF) << x << ", " << y;
      }
  }
  // y1 is exclusive, so ink that ends exactly at y = 25 gives 25; the limit of 26 leaves one row
  // for rounding.
  EXPECT_LE(boxes[0].y1, 26); // the plain line stands on the baseline row 25
  EXPECT_GT(boxes[1].y1, 26); // the underline runs below it
  LineRelease(plain);
  LineRelease(underlined);
}

TEST_F(TextLine, AntialiasingFollowsTheContextsSwitch)
{
  LineRef line = LineCreateWithText("Gain", m_font, kBlack, false);
  for (bool antialias : {true, false})
  {
    SCOPED_TRACE(antialias ? "antialiased" : "aliased");
    CBitmap bitmap(32, 60, 30);
    ContextSetShouldAntialias(bitmap.Context(), antialias);
    ContextSetTextPosition(bitmap.Context(), 4, 8);
    LineDraw(line, bitmap.Context());
    int partial = 0, full = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 60; ++x)
      {
        const uint32_t alpha = bitmap.Value(x, y) >> 24;
        partial += alpha != 0 && alpha != 255;
        full += alpha == 255;
      }
    // Without this check an aliased line that drew nothing would pass, as it has no partly covered
    // pixels either.
    EXPECT_GT(full, 10);
    if (antialias)
      EXPECT_GT(partial, 10);
    else
      EXPECT_EQ(0, partial);
  }
  LineRelease(line);
}

TEST_F(TextLine, DrawsThroughTheShadowOfAGreyContextOnTheSamePixels)
{
  // White, because InkOf looks for non-zero values and black ink in a grey bitmap would look like
  // untouched pixels.
  LineRef line = LineCreateWithText("Gain", m_font, kWhite, false);
  CBitmap colour(32, 60, 30);
  CBitmap grey(8, 60, 30);
  for (CBitmap* b : {&colour, &grey})
  {
    ContextSetTextPosition(b->Context(), 4, 8);
    LineDraw(line, b->Context());
  }
  const Box a = InkOf(colour), b = InkOf(grey);
  // Two blank bitmaps would agree on every side, so one of them must be shown to have ink. The
  // sides are then compared without tolerance.
  EXPECT_FALSE(a.Empty());
  EXPECT_EQ(a.x0, b.x0);
  EXPECT_EQ(a.y0, b.y0);
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  LineRelease(line);
}

// A line made again with the same text, font, colour and underline is the
// one laid out before (a text redrawn is neither laid out nor shaped again);
// a change of any of them lays out another.
TEST_F(TextLine, ALineMadeAgainIsTheOneLaidOutUntilWhatItShowsChanges)
{
  FontRef larger = FontCreateWithName("DejaVu Sans", 21);
  ASSERT_NE(nullptr, larger);
  LineRef first = LineCreateWithText("Gain", m_font, kBlack, false);
  // Both references are held at once and each is released below, although they are the same
  // pointer.
  LineRef again = LineCreateWithText("Gain", m_font, kBlack, false);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, again);
  struct Case
  {
    const char* name;
    const char* text;
    FontRef font;
    Color color;
    bool underline;
  };
  const Case cases[] = {
    {"text", "Gain ", m_font, kBlack, false},
    {"size", "Gain", larger, kBlack, false},
    {"colour", "Gain", m_font, kRed, false},
    {"underline", "Gain", m_font, kBlack, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LineRef other = LineCreateWithText(c.text, c.font, c.color, c.underline);
    ASSERT_NE(nullptr, other);
    // The first line is still held here, so its address cannot have been reused for the other one.
    EXPECT_NE(first, other);
    LineRelease(other);
  }
  LineRelease(again);
  LineRelease(first);
  FontRelease(larger);
}

// Pango and cairo place glyphs in int Pango units (1/1024 pixel): a line
// is made up to about a million pixels wide and refused past it, however
// the width comes about; one made measures in proportion to its text.
TEST_F(TextLine, ALineWiderThanGlyphPositionsHoldIsRefusedWithALoggedMessage)
{
  FontRef huge = FontCreateWithName("DejaVu Sans", 50000);
  FontRef large = FontCreateWithName("DejaVu Sans", 1000);
  ASSERT_NE(nullptr, huge);
  ASSERT_NE(nullptr, large);
  LineRef one = LineCreateWithText("W", large, kBlack, false);
  // The width of one "W" sets how many letters the cases below need, so they stay on their side of
  // the limit whatever the font measures.
  const double oneWidth = LineGetTypographicBounds(one, nullptr, nullptr, nullptr);
  LineRelease(one);
  ASSERT_GT(oneWidth, 500.0);
  std::string megabyte;
  while (megabyte.size() < (1u << 20))
    megabyte += "Stereo phaser ";
  struct Case
  {
    const char* name;
    std::string text;
    FontRef font;
    bool made;
  };
  // Rounding up puts the refused case at 1.1 million pixels or more; rounding down keeps the
  // accepted one at or below a million. If a "W" were 989 wide, 1113 letters would give 1,100,757
  // and 1011 letters 999,879.
  const Case cases[] = {
    {"a megabyte of text", megabyte, m_font, false},
    {"100 characters at 50000 pixels", std::string(100, 'W'), huge, false},
    {"1.1 million pixels", std::string(static_cast<size_t>(std::ceil(1.1e6 / oneWidth)), 'W'), large, false},
    {"a million pixels", std::string(static_cast<size_t>(1e6 / oneWidth), 'W'), large, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    for (int again = 0; again < 2; ++again) // made or refused once more from what was kept
    {
      // A new capture for each pass, so the second refusal has to log its message again.
      CLogCapture log;
      LineRef line = LineCreateWithText(c.text.c_str(), c.font, kBlack, false);
      EXPECT_EQ(c.made, line != nullptr);
      EXPECT_EQ(!c.made, log.Logged("LineCreateWithText: the text is too wide for one line"));
      if (!line)
        continue;
      // A line made against expectation is not measured, but it still gets drawn and released
      // below.
      if (c.made)
      {
        double ascent = 0, descent = 0;
        EXPECT_DOUBLE_EQ(oneWidth * static_cast<double>(c.text.size()),
                         LineGetTypographicBounds(line, &ascent, &descent, nullptr));
        EXPECT_GT(ascent, 500.0);
        EXPECT_GT(descent, 100.0);
        const Rect ink = LineGetImageBounds(line, nullptr);
        EXPECT_GT(ink.size.width, 0.99e6);
        EXPECT_GT(ink.size.height, 500.0);
      }
      // Drawn where it would reach past what cairo holds: refused as any far line.
      CBitmap bitmap(32, 20, 20);
      ContextSetTextPosition(bitmap.Context(), -3.5e6, 5);
      // Drops earlier messages, so that "too far" can only come from this draw.
      log.Clear();
      LineDraw(line, bitmap.Context());
      EXPECT_TRUE(log.Logged("too far"));
      LineRelease(line);
    }
  }
  FontRelease(large);
  FontRelease(huge);
}

TEST_F(TextLine, BadInputGivesNullOrDrawsNothingWithALoggedMessage)
{
  struct Case
  {
    const char* name;
    const char* text;
    bool font;
    const char* logged;
  };
  // The overlong pair would decode to "/" (U+002F) and the surrogate to U+D800; a strict decoder
  // rejects both, though their bytes have the shape of complete sequences.
  const Case cases[] = {
    {"null text", nullptr, true, "null text"},
    {"null font", "Gain", false, "null font"},
    {"a lone continuation byte", "Ga\x80in", true, "not UTF-8"},
    {"a truncated sequence", "Gain \xc3", true, "not UTF-8"},
    {"an overlong encoding", "\xc0\xaf", true, "not UTF-8"},
    {"a surrogate", "\xed\xa0\x80", true, "not UTF-8"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CLogCapture log;
    EXPECT_EQ(nullptr, LineCreateWithText(c.text, c.font ? m_font : nullptr, kBlack, false));
    EXPECT_TRUE(log.Logged(c.logged));
  }

  LineRef line = LineCreateWithText("Gain", m_font, kBlack, false);
  CBitmap bitmap(32, 20, 20);
  CLogCapture log;
  ContextSetTextPosition(bitmap.Context(), 1e12, 5);
  LineDraw(line, bitmap.Context());
  EXPECT_TRUE(log.Logged("too far"));
  // An all-zero linear part squashes the glyphs to nothing. The emptiness check after it covers
  // this draw and the far one before.
  ContextSetTextMatrix(bitmap.Context(), AffineTransformMake(0, 0, 0, 0, 5, 5));
  LineDraw(line, bitmap.Context());
  EXPECT_TRUE(InkOf(bitmap).Empty());
  log.Clear();
  LineDraw(line, nullptr);
  EXPECT_TRUE(log.Logged("LineDraw: null context"));
  LineRetain(nullptr);
  LineRelease(nullptr);
  EXPECT_EQ(0.0, LineGetTypographicBounds(nullptr, nullptr, nullptr, nullptr));
  // Retaining hands back the same pointer and adds a reference, so two releases follow: one for
  // the creation, one for this.
  EXPECT_EQ(line, LineRetain(line));
  LineRelease(line);
  LineRelease(line);
}
