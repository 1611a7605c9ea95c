#include <memory>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "Tessel/SkinEngine/CXMLNamedAttributes.h"
#include "Tessel/SkinEngine/CXercesPlatform.h"

using Tessel::SkinEngine::CXMLNamedAttributes;

namespace {

TEST(CXMLNamedAttributes, AddsUtf8TextAndReplacesValues)
{
  ASSERT_TRUE(Tessel::SkinEngine::CXercesPlatform::Initialize());
  xercesc::XMLTransService::Codes code;
  const std::unique_ptr<xercesc::XMLTranscoder> utf8(
    xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(xercesc::XMLRecognizer::UTF_8, code, 1024));
  ASSERT_NE(nullptr, utf8);

  CXMLNamedAttributes attributes(utf8.get());
  attributes.AddAttribute(u"label", u"first");
  attributes.AddAttribute(u"label", u"caf\u00E9 \u266B \U0001F3B5");
  attributes.AddAttribute(u"empty", u"");
  EXPECT_STREQ("caf\xC3\xA9 \xE2\x99\xAB \xF0\x9F\x8E\xB5", attributes.GetValue("label"));
  EXPECT_STREQ("", attributes.GetValue("empty"));
  int count = 0;
  const std::unique_ptr<Tessel::Containers::TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  for (names->GoToFirst(); !names->IsAtEnd(); names->GoToNext())
    ++count;
  EXPECT_EQ(2, count) << "one entry per name";
}

} // namespace
