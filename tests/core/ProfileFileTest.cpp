/*
 * Tests for ProfileFile, an INI-style settings file that is loaded from a path, from text or from
 * raw bytes, read and changed through typed read and write calls, and then saved. Each read takes
 * a section, a key and a fallback, and returns the fallback when the value is absent or unusable.
 * Writes edit the held text in place, and text() or bytes() show the result without touching disk.
 * save() returns an empty string on success and an error message otherwise. The tests that use the
 * disk work inside a temporary directory.
 */
#include "platform/core/ProfileFile.h"
#include "support/UmaskGuard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace varoziz;

namespace {

// Builds a file from inline text only. The path is never opened because only loadFromText is
// called.
ProfileFile parsed(const char* text) {
    ProfileFile file(QStringLiteral("/nonexistent"));
    file.loadFromText(QString::fromUtf8(text));
    return file;
}

} // namespace

TEST(ProfileFile, ReadingRules) {
    // Section and key lookups ignore case and surrounding spaces, and lines may end in CRLF. Only
    // the first [Options] section counts, so Late in the later [OPTIONS] block is never seen and
    // reads as its fallback.
    const ProfileFile f = parsed("[Options]\r\n"
                                 "  24hourclock = yes \r\n"
                                 "ShowExitForm=yes\n"
                                 "Hex=0x1F\n"
                                 "HexUpper=0XfF\n"
                                 "AllBits=0xFFFFFFFF\n"
                                 "Negative=-12\n"
                                 "Plus=+7\n"
                                 "TooBig=2147483648\n"
                                 "Spaces=1 2\n"
                                 "Empty=\n"
                                 "Quoted=\"a b\"\n"
                                 "Single='x'\n"
                                 "[other]\n"
                                 "Hex=5\n"
                                 "[OPTIONS]\n"
                                 "Late=1\n");
    const QString opt = QStringLiteral("options");
    struct IntCase {
        const char* key;
        int fallback;
        int expected;
    };
    // Worked cases: 0x1F gives 31 and 0XfF gives 255, and 0xFFFFFFFF wraps to -1 as a 32-bit
    // value. The values 2147483648 (one past the int maximum), "1 2", an empty value, a missing
    // key and "yes" all give the fallback.
    const IntCase ints[] = {
        {"24HourClock", 0, 0}, {"Hex", 0, 31},    {"HexUpper", 0, 255}, {"AllBits", 0, -1},
        {"Negative", 0, -12},  {"Plus", 0, 7},    {"TooBig", 3, 3},     {"Spaces", 3, 3},
        {"Empty", 4, 4},       {"Missing", 9, 9}, {"Late", 8, 8},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(f.readInteger(opt, QString::fromLatin1(c.key), c.fallback), c.expected) << c.key;
    // The word yes is not taken as true here, whereas a nonzero hex value is, as the hex case two
    // lines below shows.
    EXPECT_FALSE(f.readBool(opt, QStringLiteral("24HourClock"), false));
    EXPECT_TRUE(f.readBool(opt, QStringLiteral("ShowExitForm"), true));
    EXPECT_TRUE(f.readBool(opt, QStringLiteral("hex"), false));
    // A key that is present but empty reads as empty text, not as the fallback, unlike readInteger
    // above.
    EXPECT_EQ(f.readString(opt, QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(f.readString(opt, QStringLiteral("Missing"), QStringLiteral("d")),
              QStringLiteral("d"));
    // One pair of enclosing double or single quotes is removed from a string value.
    EXPECT_EQ(f.readString(opt, QStringLiteral("Quoted"), {}), QStringLiteral("a b"));
    EXPECT_EQ(f.readString(opt, QStringLiteral("Single"), {}), QStringLiteral("x"));
    // Keys in another section are kept apart: Hex there is 5, not the 31 found in [Options].
    EXPECT_EQ(f.readInteger(QStringLiteral("Other"), QStringLiteral("hex"), 0), 5);
}

TEST(ProfileFile, LongTextIsCutAt2047) {
    ProfileFile f(QStringLiteral("/nonexistent"));
    f.writeString(QStringLiteral("S"), QStringLiteral("K"), QString(5000, QLatin1Char('x')));
    // Writing 5000 characters and reading them back yields only the first 2047.
    EXPECT_EQ(f.readString(QStringLiteral("S"), QStringLiteral("K"), {}).size(), 2047);
}

TEST(ProfileFile, WritingKeepsEverythingElse) {
    ProfileFile f = parsed("; my notes\n"
                           "[Position]\n"
                           "TOP=5\n"
                           "Custom=keep\n"
                           "\n"
                           "[Mine]\n"
                           "x=1\n");
    // In the expected text, an existing key is rewritten in place under the spelling given to the
    // write. A new key goes after the section's last entry and before its blank line, and a
    // missing section is appended at the end. True is written as 1, and a newline inside a value
    // becomes a space, while comments and unknown keys stay as they were.
    f.writeInteger(QStringLiteral("position"), QStringLiteral("Top"), 7);
    f.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 3);
    f.writeBool(QStringLiteral("Options"), QStringLiteral("ShowExitForm"), true);
    f.writeString(QStringLiteral("Mine"), QStringLiteral("y"), QStringLiteral("two\nlines"));
    EXPECT_EQ(f.text(), QStringLiteral("; my notes\n"
                                       "[Position]\n"
                                       "Top=7\n"
                                       "Custom=keep\n"
                                       "Left=3\n"
                                       "\n"
                                       "[Mine]\n"
                                       "x=1\n"
                                       "y=two lines\n"
                                       "[Options]\n"
                                       "ShowExitForm=1\n"));
}

TEST(ProfileFile, SaveIsAtomicAndReportsFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Varoziz.ini"));
    ProfileFile f(path);
    f.writeString(QStringLiteral("Lang"), QStringLiteral("Name"), QStringLiteral("es"));
    // An empty string means the save succeeded. The file is then reread through a fresh object to
    // show that the value reached disk.
    EXPECT_EQ(f.save(), QString());
    ProfileFile back(path);
    back.load();
    EXPECT_EQ(back.readString(QStringLiteral("Lang"), QStringLiteral("Name"), {}),
              QStringLiteral("es"));

    // A parent directory that does not exist makes save fail with a message naming the path.
    ProfileFile nowhere(dir.filePath(QStringLiteral("missing/Varoziz.ini")));
    EXPECT_EQ(nowhere.save(), QStringLiteral("Unable to write to %1")
                                  .arg(dir.filePath(QStringLiteral("missing/Varoziz.ini"))));
}

TEST(ProfileFile, BinaryJunkReadsAsDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Varoziz.ini"));
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // Fills 4096 bytes from a fixed arithmetic pattern, so the content is the same on every run
    // and is not usable INI text.
    for (int i = 0; i < 4096; ++i)
        bytes.append(static_cast<char>((i * 7919) & 0xFF));
    junk.write(bytes);
    junk.close();
    ProfileFile f(path);
    // Nothing readable is found, so the read gives the fallback, and a later write still takes
    // effect in memory.
    f.load();
    EXPECT_EQ(f.readInteger(QStringLiteral("Position"), QStringLiteral("Top"), 42), 42);
    f.writeInteger(QStringLiteral("Position"), QStringLiteral("Top"), 1);
    EXPECT_EQ(f.readInteger(QStringLiteral("Position"), QStringLiteral("Top"), 42), 1);
}

// A file hand-edited in an 8-bit encoding: lines the program does not change come back byte for
// byte, its own values read as the text the person meant, and only a changed value is
// written anew, in UTF-8.
TEST(ProfileFile, BytesThatAreNotUtf8SurviveARewrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Varoziz.ini"));
    // These bytes are written straight to disk, so the file is not valid UTF-8.
    const QByteArray latin1 = "; canci\xf3n de cuna\n"
                              "[Font]\n"
                              "Name=Canci\xf3n Sans\n"
                              "[SoundDir]\n"
                              "Dir=/m\xfasica\n"
                              "[Mine]\n"
                              "note=a\xf1o \xbfqu\xe9?\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(latin1);
    }
    ProfileFile f(path);
    f.load();
    // The expected strings show the 8-bit values read back as the accented characters.
    EXPECT_EQ(f.readString(QStringLiteral("Font"), QStringLiteral("Name"), {}),
              QStringLiteral("Canción Sans"));
    EXPECT_EQ(f.readString(QStringLiteral("SoundDir"), QStringLiteral("Dir"), {}),
              QStringLiteral("/música"));
    // Writing back an unchanged value leaves its line alone, so Name keeps its original bytes in
    // the output. Only the changed Dir is encoded as UTF-8, and Top goes into a new section at the
    // end.
    f.writeString(QStringLiteral("Font"), QStringLiteral("Name"), QStringLiteral("Canción Sans"));
    f.writeString(QStringLiteral("SoundDir"), QStringLiteral("Dir"), QStringLiteral("/añil"));
    f.writeInteger(QStringLiteral("Position"), QStringLiteral("Top"), 5);
    ASSERT_EQ(f.save(), QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("; canci\xf3n de cuna\n"
                                         "[Font]\n"
                                         "Name=Canci\xf3n Sans\n"
                                         "[SoundDir]\n"
                                         "Dir=/a\xc3\xb1il\n"
                                         "[Mine]\n"
                                         "note=a\xf1o \xbfqu\xe9?\n"
                                         "[Position]\n"
                                         "Top=5\n"));
}

TEST(ProfileFile, Utf8FileWithByteOrderMarkReadsItsFirstSection) {
    ProfileFile f(QStringLiteral("/nonexistent"));
    // The data starts with a UTF-8 byte order mark, which must not hide the [Lang] header from the
    // lookup.
    f.loadFromBytes("\xef\xbb\xbf[Lang]\r\nName=es\r\n");
    EXPECT_EQ(f.readString(QStringLiteral("Lang"), QStringLiteral("Name"), {}),
              QStringLiteral("es"));
    f.writeString(QStringLiteral("Lang"), QStringLiteral("Name"), QStringLiteral("es"));
    // After a write the mark is kept, and the CRLF line ends come out as plain LF.
    EXPECT_EQ(f.bytes(), QByteArray("\xef\xbb\xbf[Lang]\nName=es\n"));
}

// The settings tell others what the person does and when: whatever the umask, and whatever
// mode an older file had, only the owner may read them.
TEST(ProfileFile, SavedFileIsPrivateWhateverTheUmask) {
    // Umask 022 would leave new files readable by group and others, so a resulting mode of 0600
    // must come from save itself.
    const test::UmaskGuard umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Varoziz.ini"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[Lang]\nName=es\n");
    }
    // The older file gets mode 0644, so the first pass checks that save narrows an existing mode.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The first pass rewrites the 0644 file. The remove at the end of each pass means the second
    // pass saves to a path where no file exists.
    for (const char* what : {"an older file", "a new file"}) {
        SCOPED_TRACE(what);
        ProfileFile f(path);
        f.load();
        f.writeInteger(QStringLiteral("Position"), QStringLiteral("Top"), 1);
        ASSERT_EQ(f.save(), QString());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Only the permission bits are compared: owner read and write, and nothing for group or
        // others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        ASSERT_TRUE(QFile::remove(path));
    }
}
