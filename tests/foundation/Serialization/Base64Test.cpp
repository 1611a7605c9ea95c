#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Serialization/Base64.h"

using namespace Tessel::Serialization;

namespace {

std::string Encode(const std::string& bytes)
{
  const std::unique_ptr<char[]> text(
      EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
  return text ? std::string(text.get()) : std::string("(null)");
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
  const struct
  {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\x01\x02\xff", 4), "AAEC/w=="},
      {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Encode(c.bytes), c.text);
    int size = -7;
    const std::unique_ptr<unsigned char[]> bytes(DecodeBase64(c.text.c_str(), size));
    ASSERT_NE(bytes, nullptr) << c.text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(size)), c.bytes);
  }
}

TEST(Base64Test, EveryByteValueRoundTrips)
{
  std::string bytes;
  for (int i = 0; i < 256 * 3 + 1; ++i)
    bytes += static_cast<char>(i * 7);
  const std::string text = Encode(bytes);
  int size = 0;
  const std::unique_ptr<unsigned char[]> decoded(DecodeBase64(text.c_str(), size));
  ASSERT_EQ(size, static_cast<int>(bytes.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded.get()), bytes.size()), bytes);
}

TEST(Base64Test, RejectsMalformedTextAndLeavesTheSize)
{
  const char* cases[] = {
      "Zg=",       // length not a multiple of 4
      "Zm9vY",     //
      "Zm9 ",      // white space is not in the alphabet
      "Zm9v\nYg==", // nor are line breaks
      "Zm-v",      // URL-safe alphabet
      "Zm_v",      //
      "Zm\x7fv",   // DEL
      "Zm\x80v",   // bytes from 0x80 up must not index past the table
      "\xff\xff\xff\xff",
      "Zm9v\xc3\xa9YQ=",
      "====",      // a pad stands only at the end of a group
      "Z===",      //
      "=m9v",      //
      "Zm=v",      // a third-place pad needs a fourth
      "Zm9vZ===",  // also in a later group
  };
  for (const char* text : cases)
  {
    int size = 42;
    EXPECT_EQ(DecodeBase64(text, size), nullptr) << text;
    EXPECT_EQ(size, 42) << text;
  }
  int size = 42;
  EXPECT_EQ(DecodeBase64(nullptr, size), nullptr);
  EXPECT_EQ(size, 42);
}

TEST(Base64Test, PaddingCountsInEveryGroup)
{
  // Each group's own padding shortens its output, wherever the group stands.
  int size = 0;
  const std::unique_ptr<unsigned char[]> bytes(DecodeBase64("Zg==Zm8=Zm9v", size));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(size)), "ffofoo");
}

TEST(Base64Test, EmptyTextGivesAnEmptyBlock)
{
  int size = 42;
  const std::unique_ptr<unsigned char[]> bytes(DecodeBase64("", size));
  EXPECT_NE(bytes, nullptr);
  EXPECT_EQ(size, 0);
}

TEST(Base64Test, EncodeRefusesInvalidArguments)
{
  EXPECT_EQ(EncodeBase64(nullptr, 3), nullptr);
  const unsigned char byte = 1;
  EXPECT_EQ(EncodeBase64(&byte, -1), nullptr);
  const std::unique_ptr<char[]> empty(EncodeBase64(nullptr, 0));
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty.get(), "");
}

} // namespace
