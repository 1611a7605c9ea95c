/*
 * Checks the XML data object through its public calls: values written under keys, printed to text
 * or saved to a file, then loaded into a second object and read back. WriteAllKinds and
 * ExpectAllKinds belong together, and kAllKindsText is the text that the first produces with tag
 * keys, so a change to one needs the others changed too. Many tests repeat the same steps for tag,
 * typed and attribute keys. The rest cover damaged input, failed saves and the state an object is
 * left in after a failure.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/ISerializable.h"
#include "tests/foundation/Serialization/XmlDocumentText.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/FreshProcess.h"

using namespace Tessel::Serialization;

namespace {

// A serialisable object made of two functions; counts its reads.
class CProbeObject : public ISerializable
{
public:
  std::function<bool(IWriteDataStream&)> write;
  std::function<bool(const IReadDataStream&)> read;
  int reads = 0;

  // An empty function counts as success, so a test sets only the side it needs.
  bool Serialize(IWriteDataStream& stream) const override { return write ? write(stream) : true; }
  bool DeSerialize(const IReadDataStream& stream) override
  {
    // Counted before the function runs, so a read that fails is counted too.
    ++reads;
    return read ? read(stream) : true;
  }
};

using Tessel::Testing::ToText;

// Passes the length explicitly, so the text may hold NUL characters or be empty.
bool Load(CXmlDataObject& object, const std::string& text)
{
  return object.LoadFromBuffer(text.data(), static_cast<int>(text.size()));
}

// Returns "(missing)" when the read fails and "(null)" when it succeeds without giving a text,
// which keeps both apart from a stored empty string. The array received belongs to the caller and
// is freed here.
std::string ReadText(const IReadDataStream& stream, const char* key)
{
  char* text = nullptr;
  if (!stream.ReadString(key, text))
    return "(missing)";
  const std::string result = text != nullptr ? text : "(null)";
  delete[] text;
  return result;
}

std::string FileText(const std::string& path)
{
  // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a new folder and removes it with all its contents afterwards, so tests can also
// check that a save left no other file behind.
class CXmlDataObjectTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/tessel_xml_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override
  {
    std::filesystem::remove_all(m_dir);
  }
  // Only composes a path inside the test's folder; the file itself is not created.
  std::string TempFile(const char* name)
  {
    m_files.push_back(m_dir + "/" + name);
    return m_files.back();
  }

  // One value of every kind, and a nested object.
  static void WriteAllKinds(IWriteDataStream& stream)
  {
    // Includes 0 and 255, so data cannot be handled as a C string. In base64 the first three bytes
    // give "AAEC" and the last gives "/w==".
    const unsigned char bytes[] = {0, 1, 2, 255};
    CProbeObject nested;
    nested.write = [](IWriteDataStream& s) { return s.WriteInt("x", 1) && s.WriteString("y", "two words"); };
    EXPECT_TRUE(stream.WriteBool("flag", true));
    EXPECT_TRUE(stream.WriteBool("off", false));
    EXPECT_TRUE(stream.WriteInt("count", -20));
    EXPECT_TRUE(stream.WriteFloat("gain", 0.1f));
    EXPECT_TRUE(stream.WriteFloat("rate", 44100.0f));
    EXPECT_TRUE(stream.WriteFloat("tiny", 1e-20f));
    EXPECT_TRUE(stream.WriteDouble("phase", 0.1));
    EXPECT_TRUE(stream.WriteDouble("level", -20.0));
    EXPECT_TRUE(stream.WriteDouble("huge", 1e300));
    EXPECT_TRUE(stream.WriteString("name", "a<b & \"c\" 'd'"));
    EXPECT_TRUE(stream.WriteData("blob", bytes, 4));
    EXPECT_TRUE(stream.WriteData("none", nullptr, 0));
    EXPECT_TRUE(stream.WriteObject("sub", nested));
  }

  static void ExpectAllKinds(const IReadDataStream& stream)
  {
    // The starting values differ from the expected ones (flag false, off true, numbers 0), so a
    // read that returns true without setting its output is noticed.
    bool flag = false, off = true;
    int count = 0;
    float gain = 0, rate = 0, tiny = 0;
    double phase = 0, level = 0, huge = 0;
    EXPECT_TRUE(stream.ReadBool("flag", flag) && flag);
    EXPECT_TRUE(stream.ReadBool("off", off) && !off);
    EXPECT_TRUE(stream.ReadInt("count", count));
    EXPECT_EQ(count, -20);
    EXPECT_TRUE(stream.ReadFloat("gain", gain) && stream.ReadFloat("rate", rate) && stream.ReadFloat("tiny", tiny));
    EXPECT_EQ(gain, 0.1f);
    EXPECT_EQ(rate, 44100.0f);
    EXPECT_EQ(tiny, 1e-20f);
    EXPECT_TRUE(stream.ReadDouble("phase", phase) && stream.ReadDouble("level", level) && stream.ReadDouble("huge", huge));
    EXPECT_EQ(phase, 0.1);
    EXPECT_EQ(level, -20.0);
    EXPECT_EQ(huge, 1e300);
    EXPECT_EQ(ReadText(stream, "name"), "a<b & \"c\" 'd'");
    unsigned char* data = nullptr;
    int size = 0;
    EXPECT_TRUE(stream.ReadData("blob", data, size));
    // Stops this helper when there is no data, because the vector below is built from the pointer.
    // The calling test itself goes on.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), (std::vector<unsigned char>{0, 1, 2, 255}));
    delete[] data;
    CProbeObject nested;
    nested.read = [](const IReadDataStream& s) {
      int x = 0;
      EXPECT_TRUE(s.ReadInt("x", x));
      EXPECT_EQ(x, 1);
      EXPECT_EQ(ReadText(s, "y"), "two words");
      int count = 0;
      EXPECT_FALSE(s.ReadInt("count", count)) << "a nested object sees only its own keys";
      return true;
    };
    EXPECT_TRUE(stream.ReadObject("sub", nested));
    // The expectations for the nested object sit inside its read function; without this count they
    // would pass unnoticed if the function were never called.
    EXPECT_EQ(nested.reads, 1);
  }

  std::string m_dir;
  std::vector<std::string> m_files;
};

// Floats are printed with up to 11 significant digits and doubles with up to 20, more than the 9
// and 17 needed to get the same binary value back. Trailing zeros are dropped, so 44100.0f prints
// as 44100.
const char kAllKindsText[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
    "<Preset>"
    "<flag>1</flag><off>0</off><count>-20</count>"
    "<gain>0.10000000149</gain><rate>44100</rate><tiny>9.9999996827e-21</tiny>"
    "<phase>0.10000000000000000555</phase><level>-20</level><huge>1.0000000000000000525e+300</huge>"
    "<name>a&lt;b &amp; &quot;c&quot; &apos;d&apos;</name>"
    "<blob>AAEC/w==</blob><none></none>"
    "<sub><x>1</x><y>two words</y></sub>"
    "</Preset>";

TEST_F(CXmlDataObjectTest, PrintsEveryValueKindInItsTextForm)
{
  CXmlDataObject object("Preset", kTagKeys);
  WriteAllKinds(object);
  EXPECT_EQ(ToText(object), kAllKindsText);

  CXmlDataObject loaded("Other", kTagKeys);
  // The object was created with the root "Other"; loading replaces its whole document, root
  // included.
  ASSERT_TRUE(Load(loaded, kAllKindsText));
  ExpectAllKinds(loaded);
}

TEST_F(CXmlDataObjectTest, NumbersIgnoreTheProcessLocale)
{
  std::locale comma;
  try
  {
    // The constructor throws when the system lacks this locale, and the test is then skipped.
    comma = std::locale("de_DE.UTF-8");
  }
  catch (const std::runtime_error&)
  {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  // Copied before anything changes: later setlocale calls may overwrite the returned text, and
  // setting a named global C++ locale changes the C locale as well.
  const std::string savedC = std::setlocale(LC_ALL, nullptr);
  const std::locale savedCpp = std::locale::global(comma);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  CXmlDataObject object("Preset", kTagKeys);
  WriteAllKinds(object);
  const std::string text = ToText(object);
  CXmlDataObject loaded("Preset", kTagKeys);
  const bool loadedOk = Load(loaded, text);
  float gain = 0;
  loaded.ReadFloat("gain", gain);
  // Both locales are restored before the results are compared. The text and the gain were produced
  // while the comma was in force, when a locale-dependent conversion would have printed 0,1 for
  // 0.1.
  std::locale::global(savedCpp);
  std::setlocale(LC_ALL, savedC.c_str());
  EXPECT_EQ(text, kAllKindsText);
  EXPECT_TRUE(loadedOk);
  EXPECT_EQ(gain, 0.1f);
}

TEST_F(CXmlDataObjectTest, SavesAnIndentedFileThatLoadsBackUnderAnyRootName)
{
  CXmlDataObject object("Preset", kTagKeys);
  WriteAllKinds(object);
  const std::string path = TempFile("state.preset");
  ASSERT_TRUE(object.SaveToFile(path.c_str()));
  // The file form indents by four spaces per level, but elements with a value stay on one line,
  // and so does the empty "none". A break inside them would become part of the value.
  EXPECT_EQ(FileText(path),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
            "<Preset>\n"
            "    <flag>1</flag>\n"
            "    <off>0</off>\n"
            "    <count>-20</count>\n"
            "    <gain>0.10000000149</gain>\n"
            "    <rate>44100</rate>\n"
            "    <tiny>9.9999996827e-21</tiny>\n"
            "    <phase>0.10000000000000000555</phase>\n"
            "    <level>-20</level>\n"
            "    <huge>1.0000000000000000525e+300</huge>\n"
            "    <name>a&lt;b &amp; &quot;c&quot; &apos;d&apos;</name>\n"
            "    <blob>AAEC/w==</blob>\n"
            "    <none></none>\n"
            "    <sub>\n"
            "        <x>1</x>\n"
            "        <y>two words</y>\n"
            "    </sub>\n"
            "</Preset>\n");

  CXmlDataObject loaded("Root", kTagKeys);
  ASSERT_TRUE(loaded.LoadFromFile(path.c_str()));
  ExpectAllKinds(loaded);
  EXPECT_NE(ToText(loaded).find("<Preset>"), std::string::npos) << "the file's root is kept";
}

TEST_F(CXmlDataObjectTest, FileLineEndsBecomeLineFeeds)
{
  const std::string path = TempFile("crlf.pref");
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is loaded. It holds both a CR LF pair and a lone CR, and each must become a single line feed.
  std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\" ?>\r\n<GlobalSettings>\r\n<s>a\r\nb\rc</s>\r\n</GlobalSettings>\r\n";
  CXmlDataObject object("Root", kTagKeys);
  ASSERT_TRUE(object.LoadFromFile(path.c_str()));
  EXPECT_EQ(ReadText(object, "s"), "a\nb\nc");
}

TEST_F(CXmlDataObjectTest, FileErrorsAreReported)
{
  CXmlDataObject object("Preset", kTagKeys);
  EXPECT_TRUE(object.WriteInt("a", 1));
  EXPECT_FALSE(object.SaveToFile((m_dir + "/missing/dir/x.preset").c_str()));
  EXPECT_FALSE(object.SaveToFile("/dev/full")) << "a device is never replaced";
  EXPECT_FALSE(object.SaveToFile(m_dir.c_str())) << "nor is a folder";

  // A failed load also discards the document the object held before. The earlier "a" is gone, and
  // even writes are refused until a load succeeds.
  EXPECT_FALSE(object.LoadFromFile((m_dir + "/missing.preset").c_str()));
  int value = 7;
  EXPECT_FALSE(object.ReadInt("a", value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(object.HasKey("a"));
  EXPECT_FALSE(object.WriteInt("a", 2));
  EXPECT_FALSE(object.LoadFromFile(m_dir.c_str())) << "a directory is no document";
}

// A save replaces the whole file or leaves the old one: a write cut short
// (here by a file-size limit) keeps it, with nothing left beside it.
TEST_F(CXmlDataObjectTest, ASaveReplacesTheFileWholeOrLeavesItAsItWas)
{
  namespace fs = std::filesystem;
  const std::string path = TempFile("kept.preset");
  CXmlDataObject small("Preset", kTagKeys);
  ASSERT_TRUE(small.WriteInt("a", 1));
  ASSERT_TRUE(small.SaveToFile(path.c_str()));
  // Permissions set on purpose, so that the later check shows the replaced file keeping them.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string old = FileText(path);

  // Longer than the limit, which leaves room for the captured log.
  constexpr rlim_t kLimit = 4096;
  CXmlDataObject large("Preset", kTagKeys);
  WriteAllKinds(large);
  // 2 * 4096 = 8192 characters in this value alone take the file past the limit, so the write
  // fails part of the way through.
  ASSERT_TRUE(large.WriteString("padding", std::string(2 * kLimit, 'x').c_str()));
  ::testing::internal::CaptureStderr();
  {
    // The inner scope lifts the limit again before the log is read, and before the later saves of
    // the same large document, which must succeed.
    const Tessel::Testing::CFileSizeLimit limit(kLimit);
    EXPECT_FALSE(large.SaveToFile(path.c_str()));
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("was left as it was"), std::string::npos) << log;
  EXPECT_EQ(FileText(path), old);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"kept.preset"}) << "nothing is left beside it";

  // Saved through a link: the file it names is replaced, with its
  // permissions, and the link stays.
  const std::string link = TempFile("link.preset");
  // The link's target is relative, so it has to be resolved from the folder of the link and not
  // from the working directory.
  fs::create_symlink("kept.preset", link);
  ASSERT_TRUE(large.SaveToFile(link.c_str()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileText(path), FileText(link));
  CXmlDataObject loaded("Root", kTagKeys);
  ASSERT_TRUE(loaded.LoadFromFile(path.c_str()));
  ExpectAllKinds(loaded);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A file of the longest name the file system takes (a hidden name beside
  // it was too long, and the save failed).
  const std::string longest = TempFile((std::string(NAME_MAX - 7, 'p') + ".preset").c_str());
  ASSERT_TRUE(small.SaveToFile(longest.c_str()));
  // The first save created the file; this one has to replace an existing file of that name.
  ASSERT_TRUE(large.SaveToFile(longest.c_str()));
  EXPECT_EQ(FileText(longest), FileText(path));
}

// A save that its process does not survive (the file-size limit's own
// signal, SIGXFSZ, ends it in the middle of the write) leaves the old file
// and nothing beside it.
TEST_F(CXmlDataObjectTest, ASaveItsProcessDoesNotSurviveLeavesNothingBeside)
{
  namespace fs = std::filesystem;
  constexpr rlim_t kLimit = 4096;
  // The test body has two roles. With this variable set in a fresh process it performs the save
  // that kills it; otherwise it prepares the file, starts that process and checks what is left.
  const char* given = std::getenv("TESSEL_TEST_SAVE_TARGET");
  if (Tessel::Testing::InFreshProcess() && given != nullptr)
  {
    CXmlDataObject large("Preset", kTagKeys);
    WriteAllKinds(large);
    ASSERT_TRUE(large.WriteString("padding", std::string(2 * kLimit, 'x').c_str()));
    // This process's own folder goes first: nothing of it runs after the save.
    fs::remove_all(m_dir);
    // The default action of SIGXFSZ ends the process. If the signal were ignored, the write would
    // merely fail and the save would return.
    std::signal(SIGXFSZ, SIG_DFL);
    // The current limits are fetched first so that only the soft limit changes and the hard limit
    // is passed back as it was.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = kLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    large.SaveToFile(given);
    ADD_FAILURE() << "the save outlived its process's limit";
    // Keeps the child from running on into the parent's part of the test.
    return;
  }
  const std::string path = TempFile("kept.preset");
  CXmlDataObject small("Preset", kTagKeys);
  ASSERT_TRUE(small.WriteInt("a", 1));
  ASSERT_TRUE(small.SaveToFile(path.c_str()));
  const std::string old = FileText(path);
  const int status = Tessel::Testing::RunInFreshProcess({"TESSEL_TEST_SAVE_TARGET=" + path});
  // The value is a wait status, and WTERMSIG means something only when WIFSIGNALED holds. The
  // exact signal is checked, so a child that ended for another reason does not pass.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(FileText(path), old);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"kept.preset"}) << "nothing is left beside it";
}

TEST_F(CXmlDataObjectTest, TheRootNameIsTheOneTheDocumentHolds)
{
  CXmlDataObject object("Preset", kTagKeys);
  EXPECT_TRUE(object.HasRootName("Preset")) << "a new document has the object's root";
  EXPECT_FALSE(object.HasRootName(nullptr));
  struct SCase
  {
    const char* text;
    const char* root;
    bool expected;
  };
  // Names compare with case, and in their unescaped form: the element "_.my.20root" answers to "my
  // root". The last text does not parse, which also leaves the object without a document for the
  // check after the loop.
  const SCase cases[] = {
    {"<Preset><a>1</a></Preset>", "Preset", true},
    {"<GlobalSettings/>", "Preset", false},
    {"<preset/>", "Preset", false},
    {"<_.my.20root/>", "my root", true},
    {"<Preset><a>", "Preset", false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(object, c.text) && object.HasRootName(c.root), c.expected);
  }
  EXPECT_FALSE(object.HasRootName("Preset")) << "no document after a failed load";
}

TEST_F(CXmlDataObjectTest, KeysStandInAnyOrderAmongOtherElements)
{
  CXmlDataObject object("Preset", kTagKeys);
  // The "a" inside "other" must not answer for the outer key. The sum shows all three values at
  // once: 1 * 100 + 2 * 10 + 3 = 123.
  ASSERT_TRUE(Load(object, "<Preset><!-- note --><z>3</z><other><a>9</a></other><a>1</a><m>2</m></Preset>"));
  int a = 0, m = 0, z = 0;
  EXPECT_TRUE(object.ReadInt("m", m) && object.ReadInt("a", a) && object.ReadInt("z", z));
  EXPECT_EQ(a * 100 + m * 10 + z, 123);
}

TEST_F(CXmlDataObjectTest, RewritingAKeyReplacesItsValueAtTheEnd)
{
  CXmlDataObject object("Preset", kTagKeys);
  object.WriteInt("a", 1);
  object.WriteInt("b", 2);
  // The new value has another type, and the old element is removed before the new one is appended,
  // so "a" now stands behind "b".
  object.WriteString("a", "text");
  EXPECT_EQ(ToText(object), "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><b>2</b><a>text</a></Preset>");
  EXPECT_TRUE(object.RemoveKey("b"));
  // Removing a key that is already gone still reports success.
  EXPECT_TRUE(object.RemoveKey("b"));
  object.Clear();
  EXPECT_EQ(ToText(object), "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset />");
}

TEST_F(CXmlDataObjectTest, AKeyNamesItsFirstChildThroughRemovalsAndRewrites)
{
  // Lookups before and after each change: the children are indexed on the
  // first one and must follow every change. A document from elsewhere may
  // hold a key twice; a write removes the first and appends its value.
  const struct
  {
    int style;
    const char* document;
    const char* rewritten;
    const char* reloaded;
  } cases[] = {
      {kTagKeys, "<r><a>1</a><b>0</b><a>2</a></r>", "<r><b>0</b><a>2</a><a>3</a></r>", "<r><b>6</b></r>"},
      {kTypedKeys, "<r><STRING name=\"a\">1</STRING><INTEGER name=\"b\">0</INTEGER><OBJECT name=\"a\">2</OBJECT></r>",
       "<r><INTEGER name=\"b\">0</INTEGER><OBJECT name=\"a\">2</OBJECT><INTEGER name=\"a\">3</INTEGER></r>",
       "<r><INTEGER name=\"b\">6</INTEGER></r>"},
  };
  // A loaded document keeps its own declaration when printed. This one names no encoding, so the
  // expected texts start with it unchanged.
  const std::string declaration = "<?xml version=\"1.0\" ?>";
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.document);
    CXmlDataObject object("r", c.style);
    ASSERT_TRUE(Load(object, declaration + c.document));
    int a = 0;
    EXPECT_TRUE(object.ReadInt("a", a));
    EXPECT_EQ(a, 1) << "the first of two children under one key";
    EXPECT_TRUE(object.WriteInt("a", 3));
    EXPECT_EQ(ToText(object), declaration + c.rewritten) << "the rewritten key moves to the end";
    EXPECT_TRUE(object.ReadInt("a", a));
    EXPECT_EQ(a, 2) << "the older child is now first";
    // The children are now b=0, a=2 and a=3. One call removes one child, so the next read gives 3,
    // and a second call is needed before the key is gone.
    EXPECT_TRUE(object.RemoveKey("a"));
    EXPECT_TRUE(object.ReadInt("a", a));
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(object.RemoveKey("a"));
    a = -1;
    EXPECT_FALSE(object.ReadInt("a", a));
    EXPECT_FALSE(object.HasKey("a"));
    int b = -1;
    EXPECT_TRUE(object.ReadInt("b", b));
    EXPECT_EQ(b, 0);

    // Clearing and loading must drop the index as well; otherwise the lookups of "b" below would
    // find elements that no longer exist.
    object.Clear();
    EXPECT_FALSE(object.HasKey("b"));
    EXPECT_TRUE(object.WriteInt("b", 5) && object.ReadInt("b", b));
    EXPECT_EQ(b, 5);
    ASSERT_TRUE(Load(object, c.reloaded));
    EXPECT_TRUE(object.ReadInt("b", b));
    EXPECT_EQ(b, 6) << "a load replaces the indexed children";
  }
}

TEST_F(CXmlDataObjectTest, KeyedReadsOfManyChildrenFindEachOnesValue)
{
  // Rewrites in between interleave the order of the children.
  constexpr int kCount = 2000;
  CXmlDataObject object("r", kTypedKeys);
  for (int i = 0; i < kCount; ++i)
    ASSERT_TRUE(object.WriteInt(std::to_string(i).c_str(), i));
  // Every third key gets its negative value and moves to the end, so the order becomes 1, 2, 4, 5
  // and so on, followed by 0, 3, 6.
  for (int i = 0; i < kCount; i += 3)
    ASSERT_TRUE(object.WriteInt(std::to_string(i).c_str(), -i));
  CXmlDataObject read("r", kTypedKeys);
  ASSERT_TRUE(Load(read, ToText(object)));
  int mismatches = 0;
  // Reads run from the highest key down, against the order of writing. Mismatches are counted so
  // that a fault gives one report and not thousands.
  for (int i = kCount - 1; i >= 0; --i)
  {
    int value = 0;
    if (!read.ReadInt(std::to_string(i).c_str(), value) || value != (i % 3 == 0 ? -i : i))
      ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(CXmlDataObjectTest, NumberReadsReportTrueAndKeepTheValueWhenTheTextIsNoNumber)
{
  // Integer reads take the leading whole number: "1.5" gives 1 and "-2.5e2x" gives -2, while the
  // floating reads use the exponent and give -250. A value out of range leaves the output alone:
  // 99999999999 does not fit an int, and 1e39 fits a double but not a float. A bool becomes true
  // only in the rows whose integer is 1, so 12 gives false.
  const struct
  {
    const char* text;
    int asInt;
    bool asBool;
    float asFloat;
    double asDouble;
  } cases[] = {
      // Untouched outputs keep their initial values: -1, false, -1, -1.
      {"1", 1, true, 1.0f, 1.0},
      {"0", 0, false, 0.0f, 0.0},
      {" 12", 12, false, 12.0f, 12.0},
      {"1.5", 1, true, 1.5f, 1.5},
      {"-2.5e2x", -2, false, -250.0f, -250.0},
      {"true", -1, false, -1.0f, -1.0},
      {"abc", -1, false, -1.0f, -1.0},
      {"99999999999", -1, false, 99999999999.0f, 99999999999.0},
      {"1e999", 1, true, -1.0f, -1.0},
      {"1e39", 1, true, -1.0f, 1e39},
      {"-inf", -1, false, -INFINITY, -INFINITY},
      {"-", -1, false, -1.0f, -1.0},
  };
  for (const auto& c : cases)
  {
    CXmlDataObject object("r", kTagKeys);
    ASSERT_TRUE(Load(object, std::string("<r><k>") + c.text + "</k></r>")) << c.text;
    int i = -1;
    bool b = false;
    float f = -1.0f;
    double d = -1.0;
    // Each read reports true because the key has text, even if that text is no number. The chain
    // depends on this: a false result would skip the remaining reads.
    EXPECT_TRUE(object.ReadInt("k", i) && object.ReadBool("k", b) && object.ReadFloat("k", f) && object.ReadDouble("k", d));
    EXPECT_EQ(i, c.asInt) << c.text;
    EXPECT_EQ(b, c.asBool) << c.text;
    EXPECT_EQ(f, c.asFloat) << c.text;
    EXPECT_EQ(d, c.asDouble) << c.text;
  }
}

TEST_F(CXmlDataObjectTest, InfinitiesAndNaNReadBackAsWritten)
{
  for (int style : {kTagKeys, kTypedKeys, kAttributeKeys})
  {
    SCOPED_TRACE(style);
    CXmlDataObject written("r", style);
    // A key such as "d+" is no XML name, so with tag keys this also passes through the escaping of
    // keys.
    ASSERT_TRUE(written.WriteDouble("d+", INFINITY) && written.WriteDouble("d-", -INFINITY) &&
                written.WriteDouble("dn", NAN) && written.WriteDouble("dm", -NAN));
    ASSERT_TRUE(written.WriteFloat("f+", INFINITY) && written.WriteFloat("f-", -INFINITY) &&
                written.WriteFloat("fn", NAN));
    CXmlDataObject read("r", style);
    ASSERT_TRUE(Load(read, ToText(written)));
    double dPlus = 0, dMinus = 0, dNaN = 0, dMinusNaN = 0;
    float fPlus = 0, fMinus = 0, fNaN = 0;
    EXPECT_TRUE(read.ReadDouble("d+", dPlus) && read.ReadDouble("d-", dMinus) && read.ReadDouble("dn", dNaN) &&
                read.ReadDouble("dm", dMinusNaN));
    EXPECT_TRUE(read.ReadFloat("f+", fPlus) && read.ReadFloat("f-", fMinus) && read.ReadFloat("fn", fNaN));
    EXPECT_EQ(dPlus, INFINITY);
    EXPECT_EQ(dMinus, -INFINITY);
    // NaN is unequal even to itself, so isnan is needed here. The sign of a NaN is not compared.
    EXPECT_TRUE(std::isnan(dNaN));
    EXPECT_TRUE(std::isnan(dMinusNaN));
    EXPECT_EQ(fPlus, INFINITY);
    EXPECT_EQ(fMinus, -INFINITY);
    EXPECT_TRUE(std::isnan(fNaN));
  }
}

TEST_F(CXmlDataObjectTest, MissingKeysAndKeysWithoutTextLeaveOutputsAlone)
{
  CXmlDataObject object("r", kTagKeys);
  ASSERT_TRUE(Load(object, "<r><empty/><obj><x>1</x></obj></r>"));
  for (const char* key : {"missing", "empty", "obj"})
  {
    int i = 5;
    bool b = true;
    float f = 5;
    double d = 5;
    // Every read must return false for the next one to run, so the expectation covers all four
    // kinds.
    EXPECT_FALSE(object.ReadInt(key, i) || object.ReadBool(key, b) || object.ReadFloat(key, f) || object.ReadDouble(key, d));
    EXPECT_TRUE(i == 5 && b && f == 5 && d == 5) << key;
  }
  char* text = nullptr;
  unsigned char* data = nullptr;
  int size = 3;
  EXPECT_FALSE(object.ReadString("missing", text));
  EXPECT_FALSE(object.ReadData("missing", data, size));
  EXPECT_EQ(text, nullptr);
  CProbeObject probe;
  EXPECT_FALSE(object.ReadObject("missing", probe));
  EXPECT_EQ(probe.reads, 0);

  // Present keys without text: an empty string, and no data.
  EXPECT_EQ(ReadText(object, "empty"), "");
  EXPECT_EQ(ReadText(object, "obj"), "");
  // Success with a null pointer means that the key exists but holds no data. The size keeps its
  // old value of 3, so callers must test the pointer before using the size.
  EXPECT_TRUE(object.ReadData("empty", data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 3);
}

TEST_F(CXmlDataObjectTest, StringsKeepTheirWhiteSpaceAndMarkup)
{
  const struct
  {
    std::string written;
    std::string read;
  } cases[] = {
      {"  two  spaces\n\nand\tlines \r\n ", "  two  spaces\n\nand\tlines \r\n "},
      {"<tag attr=\"v\">&amp;</tag>", "<tag attr=\"v\">&amp;</tag>"},
      {"&#x41; &#65;", "&#x41; &#65;"},
      {"]]> <!-- -->", "]]> <!-- -->"},
      {"\x01\x1f", "\x01\x1f"},
      {"Phas\xC3\xA9 \xF0\x9F\x98\x80", "Phas\xC3\xA9 \xF0\x9F\x98\x80"},
      {"", ""},
      {" \n ", " \n "},
  };
  for (int style : {kTagKeys, kTypedKeys})
  {
    CXmlDataObject object("Preset", style);
    for (std::size_t i = 0; i < std::size(cases); ++i)
      ASSERT_TRUE(object.WriteString(("s" + std::to_string(i)).c_str(), cases[i].written.c_str()));
    CXmlDataObject loaded("Preset", style);
    ASSERT_TRUE(Load(loaded, ToText(object)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(ReadText(loaded, ("s" + std::to_string(i)).c_str()), cases[i].read) << "style " << style << " case " << i;
  }
}

// A value of white space only survives a text and a file round trip in
// every style; files written before, whose blank texts the parser drops,
// read as they always did.
TEST_F(CXmlDataObjectTest, BlankStringsSurviveTheRoundTrip)
{
  // A raw carriage return in a file loads as a line feed, as FileLineEndsBecomeLineFeeds shows, so
  // "\r" and "\r\n" survive only if they are written in escaped form.
  const std::string blanks[] = {" ", "\t", "\n", "\r\n", "   ", "\r", " \v\f"};
  for (int style : {kTagKeys, kTypedKeys, kAttributeKeys})
  {
    CXmlDataObject object("Preset", style);
    for (std::size_t i = 0; i < std::size(blanks); ++i)
      ASSERT_TRUE(object.WriteString(("s" + std::to_string(i)).c_str(), blanks[i].c_str()));
    CXmlDataObject loaded("Preset", style);
    ASSERT_TRUE(Load(loaded, ToText(object)));
    // Each style gets a file of its own within the test's folder.
    const std::string path = TempFile(("blank" + std::to_string(style) + ".pref").c_str());
    ASSERT_TRUE(object.SaveToFile(path.c_str()));
    CXmlDataObject fromFile("Preset", style);
    ASSERT_TRUE(fromFile.LoadFromFile(path.c_str()));
    for (std::size_t i = 0; i < std::size(blanks); ++i)
    {
      SCOPED_TRACE("style " + std::to_string(style) + " case " + std::to_string(i));
      EXPECT_EQ(ReadText(loaded, ("s" + std::to_string(i)).c_str()), blanks[i]);
      EXPECT_EQ(ReadText(fromFile, ("s" + std::to_string(i)).c_str()), blanks[i]);
    }
  }
  CXmlDataObject older("Preset", kTypedKeys);
  ASSERT_TRUE(Load(older, "<Preset><STRING name=\"s\">  </STRING><STRING name=\"t\">a b</STRING></Preset>"));
  EXPECT_EQ(ReadText(older, "s"), "");
  EXPECT_EQ(ReadText(older, "t"), "a b");
}

TEST_F(CXmlDataObjectTest, IllFormedUtf8IsRepairedSoTheDocumentStaysReadable)
{
  for (int style : {kTagKeys, kTypedKeys, kAttributeKeys})
  {
    CXmlDataObject object("Preset", style);
    // A lone Latin-1 byte, and below it the first two bytes of a three-byte sequence. Each is
    // stored as one replacement character, EF BF BD.
    ASSERT_TRUE(object.WriteString("name", "Phas\xE9"));
    ASSERT_TRUE(object.WriteString("cut", "\xE2\x82"));
    // Written after the damaged strings, to show that the rest of the document still parses.
    ASSERT_TRUE(object.WriteInt("after", 3));
    CXmlDataObject loaded("Preset", style);
    ASSERT_TRUE(Load(loaded, ToText(object))) << "style " << style;
    int after = 0;
    EXPECT_TRUE(loaded.ReadInt("after", after));
    EXPECT_EQ(after, 3);
    EXPECT_EQ(ReadText(loaded, "name"), "Phas\xEF\xBF\xBD");
    EXPECT_EQ(ReadText(loaded, "cut"), "\xEF\xBF\xBD");
  }
}

TEST_F(CXmlDataObjectTest, AnyKeyReadsBackInEveryStyle)
{
  // List and count keys ("0", "Count"), free text, and keys that look
  // escaped already must all stay apart.
  const std::string keys[] = {"0", "1", "10", "Count", "ParamCount", "Param0", "", " ", "my key", "a<b>&\"'",
                              "1.5", "-x", ".x", "x:y", "x.y", "_", "_.", "_.0", "_.30", "_x", "Phas\xC3\xA9",
                              "\xC3\xA9t\xC3\xA9", "Phas\xE9", "Phas\xE8", "\x7f", "a\nb"};
  for (int style : {kTagKeys, kTypedKeys, kAttributeKeys})
  {
    CXmlDataObject object("Preset", style);
    for (std::size_t i = 0; i < std::size(keys); ++i)
      ASSERT_TRUE(object.WriteInt(keys[i].c_str(), static_cast<int>(i)));
    CXmlDataObject loaded("Preset", style);
    ASSERT_TRUE(Load(loaded, ToText(object))) << "style " << style;
    for (std::size_t i = 0; i < std::size(keys); ++i)
    {
      int value = -1;
      EXPECT_TRUE(loaded.ReadInt(keys[i].c_str(), value)) << "style " << style << " key '" << keys[i] << "'";
      EXPECT_EQ(value, static_cast<int>(i)) << "style " << style << " key '" << keys[i] << "'";
    }
  }
}

TEST_F(CXmlDataObjectTest, KeysThatAreNoXmlNamesAreEscaped)
{
  CXmlDataObject object("Presets", kTagKeys);
  object.WriteInt("Count", 2);
  object.WriteInt("0", 5);
  object.WriteString("my key", "v");
  object.WriteInt("", 1);
  // An escaped name starts with "_.": "0" becomes "_.0", the space in "my key" becomes "." and its
  // hexadecimal code 20, and the empty key is the prefix alone. "Count" is a valid name and stays
  // unchanged.
  EXPECT_EQ(ToText(object), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
                            "<Presets><Count>2</Count><_.0>5</_.0><_.my.20key>v</_.my.20key><_.>1</_.></Presets>");
}

TEST_F(CXmlDataObjectTest, EmptyDataPrintsEmptyAndReadsAsNoData)
{
  CXmlDataObject object("r", kTagKeys);
  ASSERT_TRUE(object.WriteData("e", nullptr, 0));
  CXmlDataObject loaded("r", kTagKeys);
  ASSERT_TRUE(Load(loaded, ToText(object)));
  // Starts as a pointer that is not null, to show that the read sets it to null and does not
  // merely leave it untouched.
  unsigned char* data = reinterpret_cast<unsigned char*>(&object);
  int size = 9;
  EXPECT_TRUE(loaded.ReadData("e", data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 9);
}

TEST_F(CXmlDataObjectTest, MalformedBase64ReadsAsNoData)
{
  // The texts have a wrong length, characters outside the base64 alphabet, or a space in the
  // middle. The read still returns true because the key exists; only the null pointer tells the
  // caller that nothing was decoded.
  for (const char* text : {"Zg=", "Zm9v!A==", "Zm9v\xC3\xA9Zg==", "Zm9v Zm9v", "&#x80;AAA"})
  {
    CXmlDataObject object("r", kTagKeys);
    ASSERT_TRUE(Load(object, std::string("<r><d>") + text + "</d></r>")) << text;
    unsigned char* data = nullptr;
    int size = 9;
    EXPECT_TRUE(object.ReadData("d", data, size)) << text;
    EXPECT_EQ(data, nullptr) << text;
    EXPECT_EQ(size, 9) << text;
  }
}

TEST_F(CXmlDataObjectTest, MalformedTextFailsToLoadAndLeavesNoDocument)
{
  const std::string deep(3000, 'x');
  // 100000 opening tags, used once without any end tag and once with a single one. The load has to
  // refuse such depth and return normally.
  std::string nested;
  for (int i = 0; i < 100000; ++i)
    nested += "<a>";
  const std::string cases[] = {
      "",
      "not xml",
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><a>1</a>",   // truncated
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><a>1</a></Pre",
      "<Preset><a>1</b></Preset>",                                     // mismatched end tag
      "<Preset a=\"1></Preset>",                                       // unterminated value
      "<Preset><a x=y/z/></Preset>",
      "<r></<![CDATA[x]]></r>",                                         // aborts TinyXML's stream reader
      "<r>&#xZZ;</r>",
      "<r>x\xF0",                                                       // truncated UTF-8 at the very end
      nested,                                                           // would overflow the stack
      nested + "</a>",
  };
  for (const std::string& text : cases)
  {
    CXmlDataObject object("Preset", kTagKeys);
    // Present before the load, to show that a failed load drops the old document and does not fall
    // back to it.
    object.WriteInt("kept", 1);
    EXPECT_FALSE(Load(object, text)) << text.substr(0, 60);
    int value = 4;
    EXPECT_FALSE(object.ReadInt("a", value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(object.WriteInt("a", 1));
    EXPECT_FALSE(object.HasKey("kept"));
    EXPECT_EQ(ToText(object), "") << "no partial document";

    ASSERT_TRUE(Load(object, "<Preset><a>2</a></Preset>")) << "the object recovers";
    EXPECT_TRUE(object.ReadInt("a", value));
    EXPECT_EQ(value, 2);
  }
  CXmlDataObject object("Preset", kTagKeys);
  EXPECT_FALSE(object.LoadFromBuffer(nullptr, 3));
  EXPECT_FALSE(object.LoadFromBuffer("<r/>", -1));
}

TEST_F(CXmlDataObjectTest, BufferLoadsStopAtTheLengthOrTheFirstNul)
{
  // The NUL is appended as a character because a string literal would end at it.
  const std::string chunk = std::string("<Preset><a>1</a></Preset>") + '\0' + "garbage";
  CXmlDataObject object("Preset", kTagKeys);
  EXPECT_TRUE(object.LoadFromBuffer(chunk.data(), static_cast<int>(chunk.size())));
  // The document is 25 characters long. A length of 12 ends right after the "1", which leaves the
  // elements open, while 25 ends exactly at the last ">".
  EXPECT_FALSE(object.LoadFromBuffer(chunk.data(), 12));
  EXPECT_TRUE(object.LoadFromBuffer(chunk.data(), 25));
}

TEST_F(CXmlDataObjectTest, TypedKeysMatchByNameWhateverTheTag)
{
  CXmlDataObject object("Preset", kTypedKeys);
  WriteAllKinds(object);
  EXPECT_EQ(ToText(object),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset>"
            "<BOOL name=\"flag\">1</BOOL><BOOL name=\"off\">0</BOOL><INTEGER name=\"count\">-20</INTEGER>"
            "<FLOAT name=\"gain\">0.10000000149</FLOAT><FLOAT name=\"rate\">44100</FLOAT>"
            "<FLOAT name=\"tiny\">9.9999996827e-21</FLOAT>"
            "<DOUBLE name=\"phase\">0.10000000000000000555</DOUBLE><DOUBLE name=\"level\">-20</DOUBLE>"
            "<DOUBLE name=\"huge\">1.0000000000000000525e+300</DOUBLE>"
            "<STRING name=\"name\">a&lt;b &amp; &quot;c&quot; &apos;d&apos;</STRING>"
            "<DATA name=\"blob\">AAEC/w==</DATA><DATA name=\"none\"></DATA>"
            "<OBJECT name=\"sub\"><INTEGER name=\"x\">1</INTEGER><STRING name=\"y\">two words</STRING></OBJECT>"
            "</Preset>");
  ExpectAllKinds(object);
  // Lookup goes by the name attribute and ignores the element's tag, so the reader's type need not
  // match the writer's.
  int level = 0;
  EXPECT_TRUE(object.ReadInt("level", level)) << "a DOUBLE element satisfies an integer read";
  EXPECT_EQ(level, -20);
}

TEST_F(CXmlDataObjectTest, AttributeKeysHoldValuesAsAttributesAndObjectsAsChildren)
{
  CXmlDataObject object("Preset", kAttributeKeys);
  WriteAllKinds(object);
  // Values become attributes of the parent and only the nested object becomes a child element. The
  // value that contains a double quote is printed between single quotes.
  EXPECT_EQ(ToText(object),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset flag=\"1\" off=\"0\" count=\"-20\" "
            "gain=\"0.10000000149\" rate=\"44100\" tiny=\"9.9999996827e-21\" phase=\"0.10000000000000000555\" "
            "level=\"-20\" huge=\"1.0000000000000000525e+300\" name='a&lt;b &amp; &quot;c&quot; &apos;d&apos;' "
            "blob=\"AAEC/w==\" none=\"\"><sub x=\"1\" y=\"two words\" /></Preset>");
  ExpectAllKinds(object);

  // An attribute and a child under one key are one key: removed together.
  ASSERT_TRUE(Load(object, "<Preset k=\"1\"><k/><j/></Preset>"));
  EXPECT_TRUE(object.HasKey("k"));
  EXPECT_TRUE(object.HasKey("j"));
  EXPECT_EQ(ReadText(object, "j"), "");
  object.RemoveKey("k");
  EXPECT_FALSE(object.HasKey("k"));
  object.WriteString("k", "v");
  object.Clear();
  EXPECT_FALSE(object.HasKey("k") || object.HasKey("j"));
  // The document loaded above had no declaration, so none is printed, and clearing leaves just the
  // root.
  EXPECT_EQ(ToText(object), "<Preset />");
}

TEST_F(CXmlDataObjectTest, WriteObjectPassesOnTheObjectsResultAndKeepsTheChild)
{
  CXmlDataObject object("r", kTagKeys);
  CProbeObject failing;
  failing.write = [](IWriteDataStream& s) {
    // Written before the failure is reported. The child and this value stay in the document and
    // can be read back, so a caller that wants neither has to remove the key.
    s.WriteInt("partial", 1);
    return false;
  };
  EXPECT_FALSE(object.WriteObject("o", failing));
  EXPECT_TRUE(object.HasKey("o"));
  CProbeObject reader;
  reader.read = [](const IReadDataStream& s) {
    int partial = 0;
    return s.ReadInt("partial", partial) && partial == 1;
  };
  EXPECT_TRUE(object.ReadObject("o", reader));
  reader.read = [](const IReadDataStream&) { return false; };
  EXPECT_FALSE(object.ReadObject("o", reader));
}

TEST_F(CXmlDataObjectTest, NullKeysAndStringsAreRefused)
{
  CXmlDataObject object("r", kTagKeys);
  int value = 3;
  // A probe without functions succeeds, so the refusals below come from the null key and not from
  // the object.
  CProbeObject probe;
  EXPECT_FALSE(object.WriteString("s", nullptr));
  EXPECT_FALSE(object.WriteInt(nullptr, value));
  EXPECT_FALSE(object.WriteObject(nullptr, probe));
  EXPECT_FALSE(object.ReadInt(nullptr, value));
  EXPECT_FALSE(object.HasKey(nullptr));
  EXPECT_FALSE(object.RemoveKey(nullptr));
  // The refused calls left nothing behind: the document is still an empty root.
  EXPECT_EQ(ToText(object), "<?xml version=\"1.0\" encoding=\"utf-8\" ?><r />");
}

} // namespace
