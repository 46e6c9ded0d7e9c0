/*
 * Exercises the archive against real files: values are stored and compared with the exact bytes
 * expected, then loaded back, or hand-built bytes are loaded to see what comes out or which
 * exception is raised. Store and Load set up a CFile with an archive on top and hand the archive
 * to a lambda, while LoadCause wraps Load and turns a thrown CArchiveException into its cause. Two
 * small serializable classes feed the object-form tests. Their names, schemas and the order in
 * which they are stored decide the expected bytes, so changing any of these changes the literals
 * below.
 */
#include "platform/base/archive.h"

#include "platform/base/file.h"
#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::testing;

namespace {

// Carries a number and a link to another shape, so one stream can hold both nested objects and
// references back to earlier ones. It does not delete next; whoever loads a graph frees each
// distinct object once.
class CTestShape : public CObject {
    DECLARE_SERIAL(CTestShape)
public:
    int value = 0;
    CTestShape* next = nullptr;
    UINT loadedSchema = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << value << next;
        } else {
            // Taken before next is loaded, because the archive keeps a single schema value and a
            // nested object load goes through the same archive.
            loadedSchema = ar.GetObjectSchema();
            ar >> value >> next;
        }
    }
};
// Schema 1 appears in the expected class records, and the schema mismatch case relies on 2 being
// different from it.
IMPLEMENT_SERIAL(CTestShape, CObject, 1)

class CTestDot : public CObject {
    // Has no data and no Serialize of its own, so a stored dot adds nothing after its class tag.
    // That keeps a stream of tens of thousands of them small.
    DECLARE_SERIAL(CTestDot)
};
IMPLEMENT_SERIAL(CTestDot, CObject, 0)

std::string Bytes(std::initializer_list<int> bytes) {
    // Built byte by byte, so zero bytes are kept and count towards the length. Taking int lets
    // values such as 0xFF be listed without a narrowing error.
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// Stores through an archive into a real file and returns the file's bytes.
std::string Store(const std::function<void(CArchive&)>& write) {
    std::string path = InProgramFolder("store.dat");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    {
        // The inner scope destroys the archive, which writes out its buffer, before the file is
        // closed and read back.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    file.Close();
    return ReadTestFile(path);
}

// Loads from a real file holding the given bytes.
void Load(const std::string& bytes, const std::function<void(CArchive&)>& read) {
    std::string path = WriteTestFile("load.dat", bytes);
    // Declared before the archive and so destroyed after it, also when read throws; the archive
    // still has its file when its destructor runs.
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the archive exception that read raises, or -1 when none is raised.
int LoadCause(const std::string& bytes, const std::function<void(CArchive&)>& read) {
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        // The exception arrives as a pointer, so the cause is copied out before Delete releases
        // the object.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

TEST(Archive, NumbersAreLittleEndian) {
    std::string bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0x01) << static_cast<WORD>(0x0203) << -2 << 0x04050607u
           << static_cast<short>(-1) << static_cast<LONGLONG>(0x0102030405060708) << 1.5f << 2.0 << true
           << 'z';
    });
    // Low byte first throughout: -2 is FE FF FF FF, 1.5f is 0x3FC00000 and gives 00 00 C0 3F, and
    // 2.0 is seven zero bytes followed by 40. The bool takes one byte.
    std::string expected = Bytes({0x01, 0x03, 0x02, 0xFE, 0xFF, 0xFF, 0xFF, 0x07, 0x06, 0x05, 0x04, 0xFF,
                                  0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0,
                                  0x3F, 0,    0,    0,    0,    0,    0,    0x00, 0x40, 0x01, 'z'});
    EXPECT_EQ(expected, bytes);

    Load(bytes, [](CArchive& ar) {
        BYTE b;
        WORD w;
        int i;
        UINT u;
        short s;
        LONGLONG ll;
        float f;
        double d;
        bool flag;
        char c;
        ar >> b >> w >> i >> u >> s >> ll >> f >> d >> flag >> c;
        EXPECT_EQ(0x01, b);
        EXPECT_EQ(0x0203, w);
        EXPECT_EQ(-2, i);
        EXPECT_EQ(0x04050607u, u);
        EXPECT_EQ(-1, s);
        EXPECT_EQ(0x0102030405060708, ll);
        EXPECT_EQ(1.5f, f);
        EXPECT_EQ(2.0, d);
        EXPECT_TRUE(flag);
        EXPECT_EQ('z', c);
    });
}

// Lengths sit on both sides of each change of form. 254 still fits one byte, and 65533 (0xFFFD) is
// the last to use the WORD. 65534 would be 0xFFFE, the mark of a wide string, so it moves on to
// the DWORD form. 70000 is 0x11170, stored as 70 11 01 00.
TEST(Archive, StringPrefixDependsOnLength) {
    struct Case {
        int length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.length; ++i)
            text.push_back(static_cast<char>('a' + i % 26));
        // The trailing 0x5A, the letter Z, shows on loading that the string consumed exactly its
        // own bytes.
        std::string bytes = Store([&](CArchive& ar) { ar << CString(text) << static_cast<BYTE>(0x5A); });
        EXPECT_EQ(c.prefix, bytes.substr(0, c.prefix.size())) << c.length;
        EXPECT_TRUE(c.prefix + text + "Z" == bytes) << c.length;
        Load(bytes, [&](CArchive& ar) {
            CString loaded;
            BYTE after = 0;
            ar >> loaded >> after;
            EXPECT_TRUE(text == std::string(loaded)) << c.length << " loaded " << loaded.GetLength();
            EXPECT_EQ(0x5A, after) << c.length;
        });
    }
}

TEST(Archive, GbkStringsKeepTheirBytesAndWideStringsLoadAsGbk) {
    std::string bytes = Store([](CArchive& ar) { ar << CString("上海市场"); });
    // The prefix counts bytes, not characters: four characters of two GBK bytes each give 8.
    EXPECT_EQ(Bytes({8}) + "上海市场", bytes);

    // 0xFF 0xFFFE marks UTF-16 text: two units, "中文".
    Load(Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x4E, 0x87, 0x65}), [](CArchive& ar) {
        CString text;
        ar >> text;
        EXPECT_GBK_EQ("中文", text);
    });
}

// 0xFFFF is itself the escape word, so the largest count in short form is 0xFFFE, and 0xFFFF
// already needs the DWORD.
TEST(Archive, CountsUseWordOrEscapedDword) {
    struct Case {
        DWORD count;
        std::string bytes;
    } cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x12345, Bytes({0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        std::string bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(c.bytes, bytes) << c.count;
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(c.count, ar.ReadCount()); });
    }
}

TEST(Archive, ObjectFormWritesNewClassIndexBackReferenceAndNullTags) {
    CTestShape a;
    a.value = 7;
    CTestShape b;
    b.value = 9;
    b.next = &a;
    // The cast picks the object overload; a bare nullptr would also match the deleted const char*
    // one.
    std::string bytes = Store([&](CArchive& ar) { ar << &a << &a << &b << static_cast<CObject*>(nullptr); });

    std::string expected = Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestShape" + // new class, index 1
                           Bytes({7, 0, 0, 0, 0x00, 0x00}) + // a (index 2), next null
                           Bytes({0x02, 0x00}) +             // a again
                           Bytes({0x01, 0x80}) +             // known class 1
                           Bytes({9, 0, 0, 0, 0x02, 0x00}) + // b (index 3), next a
                           Bytes({0x00, 0x00});              // null
    EXPECT_EQ(expected, bytes);

    Load(bytes, [](CArchive& ar) {
        CTestShape* first = nullptr;
        CTestShape* again = nullptr;
        CTestShape* second = nullptr;
        // Starts as a non-null value, so the check below passes only if the null tag really
        // overwrites it.
        CObject* none = reinterpret_cast<CObject*>(1);
        ar >> first >> again >> second >> none;
        // Only the two distinct objects get owners, ahead of the assertions that may return early.
        // again and second->next are the same object as first, and owning them too would delete it
        // twice.
        std::unique_ptr<CTestShape> own1(first), own2(second);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(first, again);
        EXPECT_EQ(7, first->value);
        EXPECT_EQ(1u, first->loadedSchema);
        EXPECT_EQ(nullptr, first->next);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(9, second->value);
        EXPECT_EQ(first, second->next);
        EXPECT_EQ(nullptr, none);
    });
}

TEST(Archive, LargeIndexesUseTheBigTag) {
    // Class CTestDot takes index 1, its objects 2, 3, ...; index 0x7FFF is the first past the
    // short form.
    const int kObjects = 0x7FFF;
    // The dots all stay alive while storing, because the archive recognises an object by its
    // address; a reused address would be written as a reference to the earlier object.
    std::vector<std::unique_ptr<CTestDot>> dots;
    for (int i = 0; i < kObjects; ++i)
        dots.push_back(std::make_unique<CTestDot>());
    CTestShape shape1, shape2;
    std::string bytes = Store([&](CArchive& ar) {
        for (auto& dot : dots)
            ar << dot.get();
        ar << dots[0x7FFD - 2].get() << dots[0x7FFF - 2].get(); // indexes 0x7FFD and 0x7FFF
        ar << &shape1 << &shape2; // new class at index 0x8001, object 0x8002; then that class again
    });
    // With dots[i] at index i + 2, 0x7FFD fits the short form as FD 7F, while 0x7FFF equals the
    // big tag and becomes FF 7F plus a DWORD. The repeated class at 0x8001 carries the 0x80000000
    // flag in its DWORD, giving 01 80 00 80.
    std::string tail = Bytes({0xFD, 0x7F}) + Bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}) +
                       Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestShape" +
                       Bytes({0, 0, 0, 0, 0, 0}) + Bytes({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80}) +
                       Bytes({0, 0, 0, 0, 0, 0});
    // Keeps the subtraction below from wrapping around when too little was written.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(tail, bytes.substr(bytes.size() - tail.size()));

    Load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        for (int i = 0; i < kObjects; ++i) {
            CObject* p = nullptr;
            ar >> p;
            loaded.emplace_back(p);
        }
        CObject *ref1 = nullptr, *ref2 = nullptr, *s1 = nullptr, *s2 = nullptr;
        ar >> ref1 >> ref2 >> s1 >> s2;
        // ref1 and ref2 point at dots that loaded already owns, so only the two shapes need owners
        // here.
        std::unique_ptr<CObject> own1(s1), own2(s2);
        EXPECT_EQ(loaded[0x7FFD - 2].get(), ref1);
        EXPECT_EQ(loaded[0x7FFF - 2].get(), ref2);
        EXPECT_TRUE(s2->IsKindOf(RUNTIME_CLASS(CTestShape)));
        EXPECT_NE(s1, s2);
    });
}

TEST(Archive, BadObjectStreamsRaiseArchiveExceptions) {
    // Builds a new-class record: the tag, the schema as a WORD, the name length as a WORD and the
    // name. Schema and length must each fit in one byte, since the high bytes are fixed at zero.
    auto newClass = [](int schema, const std::string& name) {
        return Bytes({0xFF, 0xFF, schema, 0x00, static_cast<int>(name.size()), 0x00}) + name;
    };
    auto readShape = [](CArchive& ar) {
        CTestShape* shape = nullptr;
        ar >> shape;
        delete shape;
    };
    auto readAny = [](CArchive& ar) {
        CObject* object = nullptr;
        ar >> object;
        delete object;
    };
    // Each stream is meant to fail for one reason. The CTestDot record, for instance, has the
    // right schema 0, so only the requested class is wrong. The index cases use 5 as a class
    // (0x8005) and as an object (0x0005) in an empty table, and the cut object holds two of the
    // four bytes of value.
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(CArchive&)> read;
        int cause;
    } cases[] = {
        {"schema mismatch", newClass(2, "CTestShape") + Bytes({0, 0, 0, 0, 0, 0}), readShape,
         CArchiveException::badSchema},
        {"unknown class", newClass(1, "CNoSuchShape"), readAny, CArchiveException::badClass},
        {"other class than requested", newClass(0, "CTestDot"), readShape, CArchiveException::badClass},
        {"class index never stored", Bytes({0x05, 0x80}), readAny, CArchiveException::badIndex},
        {"object index never stored", Bytes({0x05, 0x00}), readAny, CArchiveException::badIndex},
        {"object cut short", newClass(1, "CTestShape") + Bytes({7, 0}), readShape,
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, LoadCause(c.bytes, c.read)) << c.what;
}

TEST(Archive, ShortReadsRaiseEndOfFile) {
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(Bytes({1, 2, 3}), [](CArchive& ar) {
                  DWORD value;
                  ar >> value;
              }));
    // A string whose prefix promises more than the file holds.
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(Bytes({0xFF, 0x00, 0x10}) + "abc", [](CArchive& ar) {
                  CString text;
                  ar >> text;
              }));
    // Raw reads return what there is.
    Load("abc", [](CArchive& ar) {
        char buffer[10];
        EXPECT_EQ(3u, ar.Read(buffer, sizeof(buffer)));
    });
}

TEST(Archive, WritingToALoadingArchiveIsRefused) {
    // The cause describes the archive, not the attempt: one that is loading can only be read, so
    // storing into it raises readOnly.
    EXPECT_EQ(CArchiveException::readOnly, LoadCause("abc", [](CArchive& ar) { ar << 1; }));
}

TEST(Archive, ClosingALoadingArchiveLeavesTheFileAfterWhatWasRead) {
    std::string path = WriteTestFile("rest.dat", Bytes({1, 0, 0, 0, 'r', 'e', 's', 't'}));
    CFile file(path.c_str(), CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        int first = 0;
        ar >> first;
        EXPECT_EQ(1, first);
        ar.Close();
    }
    // The whole eight-byte file fits in the archive's buffer, so the position is 4 only because
    // Close gives the four unread bytes back.
    EXPECT_EQ(4u, file.GetPosition());
    char rest[4];
    EXPECT_EQ(4u, file.Read(rest, 4));
    EXPECT_EQ("rest", std::string(rest, 4));
}

TEST(Archive, TextLinesEndAtLfOrCrLf) {
    Load("first\r\nsecond\nthird", [](CArchive& ar) {
        CString line;
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ("first", std::string(line));
        char buffer[4];
        // A buffer of four takes three characters and the terminator. The rest of the line is not
        // lost: the next read returns "ond".
        EXPECT_STREQ("sec", ar.ReadString(buffer, sizeof(buffer)));
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ("ond", std::string(line));
        // The last line has no LF and still counts as read; only the call after it, with nothing
        // left, fails.
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ("third", std::string(line));
        EXPECT_FALSE(ar.ReadString(line));
        EXPECT_EQ(nullptr, ar.ReadString(buffer, sizeof(buffer)));
    });
    EXPECT_EQ("a\nb", Store([](CArchive& ar) { ar.WriteString("a\nb"); }));
}

TEST(Archive, DestructionWithoutCloseStillWritesTheBuffer) {
    std::string path = InProgramFolder("dtor.dat");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    {
        CArchive ar(&file, CArchive::store);
        ar << 0x11223344;
    }
    // The file is still open here, so the bytes must have come from the archive's destructor and
    // not from closing the file.
    EXPECT_EQ(Bytes({0x44, 0x33, 0x22, 0x11}), ReadTestFile(path));
    {
        CArchive ar(&file, CArchive::store);
        ar << 5;
        // The second archive continues after the first four bytes. Its buffered 5 is dropped, so
        // the length stays 4.
        ar.Abort();
    }
    EXPECT_EQ(4u, file.GetLength());
}
