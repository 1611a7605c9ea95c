/*
 * Checks that CProductInfo copies its four texts and keeps null distinct from an empty string.
 * Each row goes through scratch buffers that are spoiled after construction, then the record and
 * two kinds of copy are compared with the row.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "datamodel/Objects/CProductInfo.h"

using namespace Tessel::DataModel::Objects;

namespace {

void ExpectText(const char* actual, const char* expected, const char* what)
{
  if (expected == nullptr)
    EXPECT_EQ(actual, nullptr) << what;
  else
    EXPECT_STREQ(actual, expected) << what;
}

void ExpectTexts(const IConstProductInfo& info, const char* const (&texts)[4])
{
  ExpectText(info.GetName(), texts[0], "name");
  ExpectText(info.GetVersion(), texts[1], "version");
  ExpectText(info.GetCopyright(), texts[2], "copyright");
  ExpectText(info.GetDescription(), texts[3], "description");
}

} // namespace

TEST(CProductInfo, KeepsOwnCopiesAndNullTextsStayNull)
{
  const char* const cases[][4] = {
    {"Stereo Phaser", "2.51", "(c) Quorvane", "https://example.org"},
    {nullptr, nullptr, nullptr, nullptr},
    {"Phaser", nullptr, "", nullptr},
    {nullptr, "1.0", nullptr, "All-pass chain"},
  };
  for (const auto& texts : cases)
  {
    char buffers[4][32] = {};
    const char* sources[4];
    for (int i = 0; i < 4; ++i)
      sources[i] = texts[i] != nullptr ? std::strcpy(buffers[i], texts[i]) : nullptr;

    const CProductInfo info(sources[0], sources[1], sources[2], sources[3]);
    for (auto& buffer : buffers)
      buffer[0] = '#'; // the record must not alias its sources
    ExpectTexts(info, texts);

    const CProductInfo copy(info);
    ExpectTexts(copy, texts);
    // The cast selects construction from the interface instead of the copy constructor.
    const CProductInfo fromInterface(static_cast<const IConstProductInfo&>(info));
    ExpectTexts(fromInterface, texts);
    // Two null names compare equal, so separate storage can be checked just where a name exists.
    if (texts[0] != nullptr)
    {
      EXPECT_NE(copy.GetName(), info.GetName());
    }
  }
}
