// Text files, record files and the file operations, on real temporary files
// reached through a mapped drive.
#include <gtest/gtest.h>

#include "disk.h"
#include "e2e.h"
#include "files.h"
#include "filesearch.h"
#include "names.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Exercises text files, record files, copying, deleting and changing directory through DOS names
// on drive T:, which SetUp maps to the test directory. WriteFile, ReadFile and Exists work beside
// them on host names, so the tests see the bytes and spellings that really stand on the disk.
// Calls given a reason string return false on failure and fill it in; calls without one end the
// process, so those run in a child under EXPECT_EXIT.
class FilesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setenv("BBSTOOLS_DRIVE_T", Directory.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("BBSTOOLS_DRIVE_T");
        ProgramTest::TearDown();
    }
    // The lines of a file as ReadTextLine gives them, each step checking that
    // TextAtEnd agrees; ReadTextLineView must give the same, its previous line
    // kept valid throughout.
    std::vector<std::string> ReadLines(const std::string& dosName) {
        // The first list is filled by ReadTextLine, the second by ReadTextLineView, each from its
        // own opening of the file.
        std::vector<std::string> lines[2];
        for (int viewed = 0; viewed < 2; ++viewed) {
            TextFile file;
            std::string reason, line;
            std::string_view view, previous;
            EXPECT_TRUE(OpenTextFile(file, dosName, TextMode::Input, &reason)) << reason;
            for (;;) {
                // (TextAtEnd may refill the buffer: the view pass leaves it out.)
                bool atEnd = viewed ? false : TextAtEnd(file);
                // The view reader gets the address of previous so that the line before stays
                // readable while it fetches the next. The check below compares it with the copy
                // kept in lines[1].
                bool read =
                    viewed ? ReadTextLineView(file, view, &previous) : ReadTextLine(file, line);
                if (!viewed) {
                    EXPECT_EQ(atEnd, !read) << dosName << " after " << lines[0].size() << " lines";
                }
                // Stands before the break on purpose: the previous line must also survive the read
                // that finds the end. On the first read there is none to check.
                if (viewed && !lines[1].empty()) {
                    EXPECT_TRUE(previous == lines[1].back())
                        << "previous line lost after " << lines[1].size();
                }
                if (!read) break;
                // The view is copied into a string, since the memory it points to belongs to the
                // reader.
                lines[viewed].emplace_back(viewed ? std::string(view) : line);
                previous = view;
            }
            EXPECT_TRUE(CloseTextFile(file, &reason)) << reason;
        }
        // EXPECT_TRUE on the comparison, rather than EXPECT_EQ, keeps lines of several megabytes
        // out of a failure message.
        EXPECT_TRUE(lines[0] == lines[1]) << dosName << ": the view reader differs";
        return lines[0];
    }
};

using Lines = std::vector<std::string>;

Lines Numbered(int count) {
    Lines lines;
    for (int n = 1; n <= count; ++n) lines.push_back("line " + std::to_string(n));
    return lines;
}

// A CR counts as part of a line end only before LF or at the end of the file: a CR b keeps it, a
// CR CR LF keeps the first one, and one CR gives just one. A lone CR after a finished line makes
// no further line. Text before a Ctrl-Z is still a line without a line end, but a Ctrl-Z at the
// start of a line adds none.
TEST_F(FilesTest, TextLinesEndAtCrLfOrLfAndCtrlZEndsTheText) {
    struct Case {
        std::string Bytes;
        Lines Expected;
    } cases[] = {
        {"", {}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},
        {"\r\n\r\n", {"", ""}},
        {"one\r\n\x1atwo\r\n", {"one"}},
        {"one\x1a", {"one"}},
        {"\x1a", {}},
        {"one\r\n\r", {"one"}},
        {"one\r", {"one"}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\r\r\n", {"a\r"}},
        {std::string("n\0l\xff\xfe\r\n", 7), {std::string("n\0l\xff\xfe", 5)}},
    };
    for (const Case& c : cases) {
        WriteFile("TEXT.TXT", c.Bytes);
        // PrintToString shows the control bytes as escapes, so a failing case can be told from the
        // others.
        EXPECT_EQ(ReadLines("T:\\TEXT.TXT"), c.Expected) << testing::PrintToString(c.Bytes);
    }
}

TEST_F(FilesTest, LongLinesAndLineEndsAcrossTheReadBuffer) {
    // The edge cases are built around a read buffer of this size. With mebibyte - 1 letters, CR is
    // byte 1048575 counted from 0 and LF is byte 1048576, the first of the next buffer. Should the
    // buffer size change, these cases would still pass but no longer meet its edge, so change both
    // together.
    const size_t mebibyte = size_t{1} << 20;
    struct Case {
        std::string Bytes;
        Lines Expected;
    } cases[] = {
        {std::string(70000, 'x') + "\r\nnext", {std::string(70000, 'x'), "next"}},
        // CR as the buffer's last byte, LF as the next buffer's first.
        {std::string(mebibyte - 1, 'x') + "\r\nnext\r\n", {std::string(mebibyte - 1, 'x'), "next"}},
        // A lone CR at the very end, alone in the next buffer.
        {std::string(mebibyte - 2, 'x') + "\r\n\r", {std::string(mebibyte - 2, 'x')}},
        {std::string(3 * mebibyte, 'y'), {std::string(3 * mebibyte, 'y')}},
        {std::string(mebibyte + 5, 'z') + "\x1a\r\nhidden", {std::string(mebibyte + 5, 'z')}},
        // Short lines across several buffers, then two long ones in a row.
        {CrLf(Numbered(300000)) + std::string(2 * mebibyte, 'a') + "\n" +
             std::string(2 * mebibyte, 'b'),
         [] {
             // The numbered lines take about 3.8 million bytes with their CR LF, enough to refill
             // a 1 MiB buffer several times before the long lines begin.
             Lines lines = Numbered(300000);
             lines.push_back(std::string(2 * mebibyte, 'a'));
             lines.push_back(std::string(2 * mebibyte, 'b'));
             return lines;
         }()},
    };
    for (const Case& c : cases) {
        WriteFile("LONG.TXT", c.Bytes);
        EXPECT_TRUE(ReadLines("T:\\LONG.TXT") == c.Expected) << c.Bytes.size() << " bytes";
    }
}

TEST_F(FilesTest, WrittenLinesEndWithCrLfThroughLargeWrites) {
    // Lengths run from 0 to 96 and start over, so empty lines are among them. In all they make
    // about 3 million bytes, followed by a single line of 3 MiB and one holding a NUL and a 0xff
    // byte.
    Lines lines;
    for (int i = 0; i < 60000; ++i)
        lines.push_back(std::string(static_cast<size_t>(i % 97), 'a' + i % 26));
    lines.push_back(std::string(3 << 20, 'w'));
    lines.push_back(std::string("\0\xff", 2));
    TextFile file;
    OpenTextFile(file, "T:\\OUT.TXT", TextMode::Output);
    std::string expected;
    for (const std::string& line : lines) {
        WriteTextLine(file, line);
        expected += line + "\r\n";
    }
    WriteText(file, std::string_view());  // an empty view has no bytes behind it
    // WriteText adds no line end, unlike WriteTextLine, so the file ends in the middle of a line.
    WriteText(file, "tail");
    ASSERT_TRUE(CloseTextFile(file));
    EXPECT_TRUE(ReadFile("OUT.TXT") == expected + "tail");
    // The reader must still give the unended tail as the last line. The file is opened as out.txt
    // this time, which has to find OUT.TXT.
    lines.push_back("tail");
    EXPECT_TRUE(ReadLines("T:\\out.txt") == lines);
}

// Append repairs the end of the old text before the first new line goes in: old with a Ctrl-Z
// loses it and gains CR LF, old with a lone CR gains only the LF, and old with LF is left alone.
// An empty file, or one holding just a Ctrl-Z, gets no blank line in front.
TEST_F(FilesTest, OutputTruncatesAndAppendCreates) {
    struct Case {
        const char* Before;  // nullptr: no file
        TextMode Mode;
        std::string After;
    } cases[] = {
        {"a long old content\r\n", TextMode::Output, "new\r\n"},
        {nullptr, TextMode::Output, "new\r\n"},
        {nullptr, TextMode::Append, "new\r\n"},
        {"old\r\n", TextMode::Append, "old\r\nnew\r\n"},
        // A Ctrl-Z that ends the file would hide what is appended after it.
        {"old\r\n\x1a", TextMode::Append, "old\r\nnew\r\n"},
        // A last line without its line end would take the first new line in.
        {"old", TextMode::Append, "old\r\nnew\r\n"},
        {"old\x1a", TextMode::Append, "old\r\nnew\r\n"},
        {"old\r", TextMode::Append, "old\r\nnew\r\n"},
        {"o", TextMode::Append, "o\r\nnew\r\n"},
        {"old\n", TextMode::Append, "old\nnew\r\n"},
        {"", TextMode::Append, "new\r\n"},
        {"\x1a", TextMode::Append, "new\r\n"},
    };
    for (const Case& c : cases) {
        // Each case starts without the file, so the nullptr rows really test creation and no row
        // sees what the one before left.
        unlink(PathOf("LIST.TXT").c_str());
        if (c.Before != nullptr) WriteFile("LIST.TXT", c.Before);
        TextFile file;
        std::string reason;
        ASSERT_TRUE(OpenTextFile(file, "T:\\LIST.TXT", c.Mode, &reason)) << reason;
        WriteTextLine(file, "new");
        ASSERT_TRUE(CloseTextFile(file, &reason)) << reason;
        EXPECT_EQ(ReadFile("LIST.TXT"), c.After) << (c.Before ? c.Before : "(none)");
    }
    // An append of nothing leaves an unended last line as it stands.
    WriteFile("LIST.TXT", "old");
    TextFile file;
    // The missing line end therefore has to be added with the first write, not when the file is
    // opened.
    OpenTextFile(file, "T:\\LIST.TXT", TextMode::Append);
    CloseTextFile(file);
    EXPECT_EQ(ReadFile("LIST.TXT"), "old");
}

TEST_F(FilesTest, NewFileTakesTheSpellingOfAnExistingOne) {
    WriteFile("Listing.Dup", "old\r\n");
    TextFile file;
    // The name differs from the file on the disk only in case. The append must reach Listing.Dup
    // and not make a second file beside it, which a host that tells case apart would allow.
    OpenTextFile(file, "T:\\LISTING.DUP", TextMode::Append);
    WriteTextLine(file, "more");
    CloseTextFile(file);
    EXPECT_EQ(ReadFile("Listing.Dup"), "old\r\nmore\r\n");
    EXPECT_FALSE(Exists("LISTING.DUP"));
    // Opening for output and closing makes the file even when nothing is written. With no existing
    // spelling to follow, the name is used as given.
    OpenTextFile(file, "T:\\NEW.TXT", TextMode::Output);
    CloseTextFile(file);
    EXPECT_TRUE(Exists("NEW.TXT"));
}

// A missing file and a missing directory are told apart. Output and append may lack the file but
// not its directory, so NOGEN\NEW.TXT fails with path not found. A directory opened as a file is
// refused as access denied, and a name of blanks counts as no name.
TEST_F(FilesTest, OpenFailuresGiveTheirReason) {
    MakeDirectory("GEN");
    struct Case {
        std::string Name;
        TextMode Mode;
        std::string Reason;
    } cases[] = {
        {"T:\\MISSING.TXT", TextMode::Input, "file not found"},
        {"T:\\NOGEN\\DLPATH.LST", TextMode::Input, "path not found"},
        {"T:\\NOGEN\\NEW.TXT", TextMode::Output, "path not found"},
        {"T:\\NOGEN\\NEW.TXT", TextMode::Append, "path not found"},
        {"T:\\GEN", TextMode::Input, "access denied"},
        {"T:\\GEN", TextMode::Output, "access denied"},
        {"Q:\\X.TXT", TextMode::Input, "drive Q: is not mapped; set BBSTOOLS_DRIVE_Q"},
        {"", TextMode::Output, "no file name given"},
        {"   ", TextMode::Input, "no file name given"},
    };
    // The environment of whoever runs the tests might map Q:, which would change the expected
    // reason.
    unsetenv("BBSTOOLS_DRIVE_Q");
    for (const Case& c : cases) {
        TextFile file;
        std::string reason;
        EXPECT_FALSE(OpenTextFile(file, c.Name, c.Mode, &reason)) << c.Name;
        EXPECT_EQ(reason, c.Reason) << c.Name;
    }
}

TEST_F(FilesTest, FailuresWithoutReasonEndTheProgramInOneLine) {
    TextFile file;
    // The statement runs in a child process, so the exit does not end the test and file stays
    // unopened here. Four backslashes in the literal are two in the pattern and match one in the
    // message; the part in parentheses is the host path, matched loosely because the test
    // directory varies.
    EXPECT_EXIT(OpenTextFile(file, "T:\\DIR2.BAK", TextMode::Input), ::testing::ExitedWithCode(1),
                "^Error: cannot open T:\\\\DIR2.BAK \\(/[^ ]*/DIR2.BAK\\): file not found\n$");
    EXPECT_EXIT(DeleteFile("T:\\NOGEN\\X"), ::testing::ExitedWithCode(1),
                "^Error: cannot delete T:\\\\NOGEN\\\\X \\(/[^ ]*/NOGEN/X\\): path not found\n$");
    EXPECT_EXIT(ChangeDirectory("T:\\NOGEN"), ::testing::ExitedWithCode(1),
                "^Error: cannot change to T:\\\\NOGEN \\(/[^ ]*/NOGEN\\): path not found\n$");
    // With no name there is nothing to put in the message, so both the name and the host path are
    // left out.
    EXPECT_EXIT(OpenTextFile(file, "", TextMode::Output), ::testing::ExitedWithCode(1),
                "^Error: cannot create: no file name given\n$");
}

TEST_F(FilesTest, WriteErrorsKeptUntilCloseOrFatal) {
    // /dev/full is a device that opens normally and refuses every write for lack of space, which
    // gives a full disk without filling one.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    TextFile file;
    std::string reason;
    ASSERT_TRUE(OpenTextFile(file, "/dev/full", TextMode::Output, &reason)) << reason;
    // The result of the write is not checked: the error has to be kept and given by CloseTextFile,
    // so a caller must look at what closing returns.
    WriteTextLine(file, "lost");
    EXPECT_FALSE(CloseTextFile(file, &reason));
    EXPECT_EQ(reason, "disk full");
    // Without a reason string the failed write ends the child with status 1. The exit with 0 is
    // reached only if the error went unnoticed, and then fails the test.
    EXPECT_EXIT(
        {
            OpenTextFile(file, "/dev/full", TextMode::Output);
            WriteTextLine(file, std::string(3 << 20, 'x'));
            CloseTextFile(file);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "^Error: cannot write /dev/full: disk full\n$");
}

TEST_F(FilesTest, RecordFileIsChangedInPlaceAndNeverGrows) {
    // With records of 512 bytes, 700 bytes make one full record and a second of 700 - 512 = 188.
    // Records count from 1, and the third, past the end, reads as empty and still succeeds.
    std::string bytes(700, '.');
    WriteFile("DIR1", bytes);
    RecordFile file;
    std::string reason, record;
    ASSERT_TRUE(OpenRecordFile(file, "T:\\dir1", 512, &reason)) << reason;
    ASSERT_TRUE(ReadRecord(file, 1, record));
    EXPECT_EQ(record, std::string(512, '.'));
    ASSERT_TRUE(ReadRecord(file, 2, record));
    EXPECT_EQ(record.size(), 188u);
    ASSERT_TRUE(ReadRecord(file, 3, record));
    EXPECT_EQ(record, "");

    // A short record changes only its own bytes: HEADER takes 6 and leaves the other 506 dots of
    // record 1.
    EXPECT_TRUE(WriteRecord(file, 1, "HEADER"));
    // The 600 bytes are cut to the 188 the file still has in record 2. The write to record 3 finds
    // no bytes to change and yet returns true, so success does not mean that everything was
    // stored.
    EXPECT_TRUE(WriteRecord(file, 2, std::string(600, 'Z')));
    EXPECT_TRUE(WriteRecord(file, 3, std::string(512, 'P')));
    CloseRecordFile(file);
    EXPECT_EQ(ReadFile("DIR1"), "HEADER" + std::string(506, '.') + std::string(188, 'Z'));

    WriteFile("EMPTY", "");
    ASSERT_TRUE(OpenRecordFile(file, "T:\\EMPTY", 512));
    EXPECT_TRUE(WriteRecord(file, 1, std::string(512, 'P')));
    EXPECT_TRUE(ReadRecord(file, 1, record));
    EXPECT_EQ(record, "");
    CloseRecordFile(file);
    EXPECT_EQ(ReadFile("EMPTY"), "");

    // Unlike a text file opened for output, a record file is not created when missing.
    EXPECT_FALSE(OpenRecordFile(file, "T:\\MISSING", 512, &reason));
    EXPECT_EQ(reason, "file not found");
    EXPECT_FALSE(Exists("MISSING"));
}

TEST_F(FilesTest, RewriteAndDeleteSeenByTheNextSearch) {
    WriteFile("GEN/Dir2", "abc");
    // These searches come before the writes, so an answer remembered from them and not brought up
    // to date would show up below.
    ASSERT_TRUE(AnyFileMatches("T:\\GEN\\DIR2"));
    ASSERT_FALSE(AnyFileMatches("T:\\GEN\\DIR2.BAK"));
    TextFile file;
    OpenTextFile(file, "T:\\GEN\\DIR2.BAK", TextMode::Output);
    WriteTextLine(file, "abc");
    CloseTextFile(file);
    EXPECT_TRUE(AnyFileMatches("T:\\GEN\\DIR2.BAK"));

    OpenTextFile(file, "T:\\GEN\\DIR2", TextMode::Output);
    WriteTextLine(file, "12345");
    CloseTextFile(file);
    // The entry is found as DIR2 though the file is spelled Dir2. Its size must be that of the
    // rewritten file, 5 + 2 = 7 bytes, not the 3 it began with.
    const DiskEntry* entry = FindDirectoryEntry(HostDirectory(PathOf("GEN/Dir2")), "DIR2");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Size, 7u);

    std::string reason;
    ASSERT_TRUE(DeleteFile("T:\\gen\\dir2.bak", &reason)) << reason;
    EXPECT_FALSE(Exists("GEN/DIR2.BAK"));
    EXPECT_FALSE(AnyFileMatches("T:\\GEN\\DIR2.BAK"));
}

TEST_F(FilesTest, OperationFailuresGiveTheirReason) {
    WriteFile("A.TXT", "a");
    WriteFile("B.TXT", "b");
    MakeDirectory("SUB");
    std::string reason;
    EXPECT_FALSE(DeleteFile("T:\\MISSING", &reason));
    EXPECT_EQ(reason, "file not found");
    EXPECT_FALSE(DeleteFile("T:\\NOGEN\\X", &reason));
    EXPECT_EQ(reason, "path not found");
    EXPECT_FALSE(DeleteFile("T:\\SUB", &reason));
    EXPECT_EQ(reason, "access denied");
    // DeleteFile does not expand a pattern: it fails, and A.TXT, which would fit, stays.
    EXPECT_FALSE(DeleteFile("T:\\*.TXT", &reason));
    EXPECT_TRUE(Exists("A.TXT"));
}

TEST_F(FilesTest, ChangeDirectoryThereAndBack) {
    MakeDirectory("Gen");
    WriteFile("Gen/DLPATH.LST", "C:\\FILES\\\r\n");
    // The current directory belongs to the whole process, so it is kept here and restored at the
    // end for the tests that follow.
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    std::string reason;
    ASSERT_TRUE(ChangeDirectory("T:\\", &reason)) << reason;
    // Relative to the directory reached just before, and spelled unlike the Gen on the disk. Names
    // without a drive must follow each change, for reading and searching alike.
    ASSERT_TRUE(ChangeDirectory("GEN", &reason)) << reason;
    EXPECT_EQ(ReadLines("DLPATH.LST"), Lines{"C:\\FILES\\"});
    EXPECT_TRUE(AnyFileMatches("dlpath.lst"));
    ASSERT_TRUE(ChangeDirectory("..", &reason)) << reason;
    // The same bare name that matched inside GEN must no longer match one level up; it needs the
    // directory in front.
    EXPECT_FALSE(AnyFileMatches("DLPATH.LST"));
    EXPECT_TRUE(AnyFileMatches("GEN\\DLPATH.LST"));
    EXPECT_FALSE(ChangeDirectory("NOGEN", &reason));
    EXPECT_EQ(reason, "path not found");
    ASSERT_EQ(chdir(before), 0);
}

TEST_F(FilesTest, CopyReplacesTheDestinationByteForByte) {
    std::string bytes;
    // Since 7 is odd, i * 7 % 256 passes through all 256 byte values in every 256 steps. NUL, CR,
    // LF and Ctrl-Z are thus among them, and a copy that treated the file as text would differ.
    for (int i = 0; i < (3 << 20); ++i) bytes += static_cast<char>(i * 7 % 256);
    WriteFile("HEADERS.MST", bytes);
    // The destination is 2 MiB longer than the source, so any old tail left behind would show. Its
    // lower-case spelling has to be kept.
    WriteFile("headers.all", std::string(5 << 20, 'o'));
    std::string reason;
    ASSERT_TRUE(CopyFile("T:\\HEADERS.MST", "T:\\HEADERS.ALL", &reason)) << reason;
    EXPECT_TRUE(ReadFile("headers.all") == bytes);
    EXPECT_FALSE(Exists("HEADERS.ALL"));

    // The two names differ only in case and mean one file. The copy must be refused before the
    // destination is emptied, or the source would be lost with it.
    EXPECT_FALSE(CopyFile("T:\\HEADERS.MST", "T:\\headers.mst", &reason));
    EXPECT_EQ(reason, "file cannot be copied onto itself");
    EXPECT_TRUE(ReadFile("HEADERS.MST") == bytes);
    EXPECT_FALSE(CopyFile("T:\\MISSING", "T:\\NEW", &reason));
    EXPECT_EQ(reason, "file not found");
    EXPECT_FALSE(Exists("NEW"));
}

// Names are the same file when they lead to one, whatever the case, the slashes, the use of a host
// path or a symbolic link on the way. Two names of a file that does not exist yet are also the
// same if they differ only in case.
TEST_F(FilesTest, NamesSameFile) {
    WriteFile("A.TXT", "a");
    WriteFile("B.TXT", "b");
    ASSERT_EQ(symlink(PathOf("A.TXT").c_str(), PathOf("LINK").c_str()), 0);
    EXPECT_TRUE(NamesSameFile("T:\\A.TXT", "t:/a.txt"));
    EXPECT_TRUE(NamesSameFile("T:\\A.TXT", PathOf("A.TXT")));
    EXPECT_TRUE(NamesSameFile("T:\\LINK", "T:\\A.TXT"));
    EXPECT_FALSE(NamesSameFile("T:\\A.TXT", "T:\\B.TXT"));
    EXPECT_TRUE(NamesSameFile("T:\\NEW.TXT", "T:\\new.txt"));
    EXPECT_FALSE(NamesSameFile("T:\\NEW.TXT", "T:\\A.TXT"));
}

// The number alone decides the text here. A missing directory on the way also gives ENOENT on the
// host, yet the tests above expect path not found for it, so that distinction cannot come from
// ENOENT by itself.
TEST(FileErrorText, DosStyleReasons) {
    EXPECT_EQ(FileErrorText(ENOENT), "file not found");
    EXPECT_EQ(FileErrorText(ENOTDIR), "path not found");
    EXPECT_EQ(FileErrorText(EACCES), "access denied");
    EXPECT_EQ(FileErrorText(ENOSPC), "disk full");
    EXPECT_EQ(FileErrorText(EIO), "input/output error");
}

}  // namespace
