// Listing line fields, line kinds, joined lines and DIR file names.
#include "listing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A file line: name in 1-12, size right-aligned in 14-21, date in 24-31.
const std::string FileLine = "PKZ204G.EXE   1234567  03-15-93 PKZIP 2.04g compression";

// Columns count from 1 and both ends are included: columns 4 to 12 of "short" give "rt". A range
// that starts behind the end of the line, or ends before it starts, gives an empty text.
TEST(ListingFields, ColumnsAsMidGivesThem) {
    EXPECT_EQ(LineColumns(FileLine, 1, 12), "PKZ204G.EXE ");
    EXPECT_EQ(LineColumns(FileLine, 24, 31), "03-15-93");
    EXPECT_EQ(LineColumns("short", 4, 12), "rt");
    EXPECT_EQ(LineColumns("short", 6, 12), "");
    EXPECT_EQ(LineColumns("short", 3, 2), "");
    EXPECT_EQ(LineColumns("", 1, 12), "");
}

// Only blanks at the end are cut; those inside a field stay, as in "A  B".
TEST(ListingFields, TextWithoutTrailingBlanks) {
    EXPECT_EQ(FieldText(FileLine, NameColumn, NameColumn + NameWidth - 1), "PKZ204G.EXE");
    EXPECT_EQ(FieldText(FileLine, 1, 13), "PKZ204G.EXE");
    EXPECT_EQ(FieldText("A  B   ", 1, 7), "A  B");
    EXPECT_EQ(FieldText("       ", 1, 7), "");
    EXPECT_EQ(FieldText("X", 2, 9), "");
}

// Leading blanks are skipped, so a range starting in column 13 reads the same size. The digits
// fill columns 15 to 21, and starting at 16 loses the first one: 234567. A missing field and one
// without digits both give 0, so 0 does not tell them apart.
TEST(ListingFields, SizeReadOverAllOrPartOfItsColumns) {
    int sizeLast = SizeColumn + SizeWidth - 1;
    EXPECT_EQ(FieldNumber(FileLine, SizeColumn, sizeLast), 1234567);
    EXPECT_EQ(FieldNumber(FileLine, 16, 21), 234567);
    EXPECT_EQ(FieldNumber(FileLine, 13, 21), 1234567);
    EXPECT_EQ(FieldNumber("SHORT.ZIP", SizeColumn, sizeLast), 0);
    EXPECT_EQ(FieldNumber("NOSIZE.ZIP   unknown  03-15-93", SizeColumn, sizeLast), 0);
}

// A continuation line has "|" as its first character that is not blank, at any depth.
TEST(ListingKinds, ContinuationLines) {
    EXPECT_TRUE(IsContinuationLine(std::string(31, ' ') + "| more text"));
    EXPECT_TRUE(IsContinuationLine("|"));
    EXPECT_TRUE(IsContinuationLine("  |x"));
    EXPECT_FALSE(IsContinuationLine(""));
    EXPECT_FALSE(IsContinuationLine("     "));
    EXPECT_FALSE(IsContinuationLine("  x |"));
    EXPECT_FALSE(IsContinuationLine(FileLine));

    // The chooser is stricter: the "|" must stand in column 2, behind exactly one blank.
    EXPECT_TRUE(IsChooserContinuation(" | text"));
    EXPECT_FALSE(IsChooserContinuation("|"));
    EXPECT_FALSE(IsChooserContinuation("  | text"));
}

// The first character alone decides, and the cases sit on both sides of each limit. Any character
// above the blank passes the first rule, "`" is the last for the updater and "Z" the last for the
// report. The line starting with \x80 requires an unsigned comparison, since as a negative char it
// would fall below the blank.
TEST(ListingKinds, FirstCharacterRules) {
    struct {
        std::string line;
        bool aboveBlank, updater, report;
    } const cases[] = {
        {FileLine, true, true, true},
        {"!", true, true, true},
        {"Z", true, true, true},
        {"[", true, true, false},
        {"`", true, true, false},
        {"a", true, false, false},
        {"zip.zip", true, false, false},
        {"\x80"
         "CP437",
         true, false, false},
        {" PKZ204G.EXE", false, false, false},
        {"", false, false, false},
        {"\t", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartsAboveBlank(c.line), c.aboveBlank) << '"' << c.line << '"';
        EXPECT_EQ(IsUpdaterFileLine(c.line), c.updater) << '"' << c.line << '"';
        EXPECT_EQ(IsReportFileLine(c.line), c.report) << '"' << c.line << '"';
    }
}

// Blanks fill the 80-column row up to column 78 and the two-character mark takes 79 and 80. Here
// 40 + 38 + 2 puts the first continuation at offset 80, and its 45 characters end at 125. The
// second then needs 33 blanks to reach 158.
TEST(JoinedLine, ContinuationStartsInTheNextRow) {
    std::string joined(40, 'F');
    std::string first(45, 'c'), second = "    | second";
    AppendToJoinedLine(joined, first);
    ASSERT_EQ(joined.size(), 125u);
    EXPECT_EQ(joined.substr(40, 38), std::string(38, ' '));
    EXPECT_EQ(joined.substr(78, 2), "\x11\x11");
    EXPECT_EQ(joined.substr(80), first);  // column 81

    AppendToJoinedLine(joined, second);
    ASSERT_EQ(joined.size(), 160u + second.size());
    EXPECT_EQ(joined.substr(125, 33), std::string(33, ' '));
    EXPECT_EQ(joined.substr(158, 2), JoinMark);
    EXPECT_EQ(joined.substr(160), second);  // column 161
}

// From 78 or 79 characters in a row the mark follows at once. After 79 it runs over the row's end,
// so the added text starts one column later than usual.
TEST(JoinedLine, NoBlanksWhenTheRowEndsAt78Or79) {
    for (size_t length : {78u, 79u, 158u, 159u}) {
        std::string joined(length, 'F');
        AppendToJoinedLine(joined, "|x");
        EXPECT_EQ(joined, std::string(length, 'F') + "\x11\x11|x") << length;
    }
    std::string joined(80, 'F');  // a full row: a whole row of blanks follows
    AppendToJoinedLine(joined, "|x");
    EXPECT_EQ(joined.size(), 80u + 78u + 2u + 2u);
}

TEST(JoinedLine, SplitGivesBackTheLines) {
    std::string fileLine = FileLine;
    std::string c1 = std::string(31, ' ') + "| first continuation";
    std::string c2 = "|";
    std::string joined = fileLine;
    AppendToJoinedLine(joined, c1);
    AppendToJoinedLine(joined, c2);

    // The pieces point into joined, so they hold only as long as it is neither changed nor
    // destroyed.
    std::vector<std::string_view> lines = SplitJoinedLine(joined);
    ASSERT_EQ(lines.size(), 3u);
    // The split removes the marks but not the blanks that filled the row, so every piece except
    // the last comes back 78 characters long.
    EXPECT_EQ(lines[0], fileLine + std::string(78 - fileLine.size(), ' '));
    EXPECT_EQ(lines[1], c1 + std::string(78 - c1.size(), ' '));
    EXPECT_EQ(lines[2], c2);
    // Views into the joined line, not copies.
    EXPECT_EQ(lines[2].data(), joined.data() + joined.size() - 1);
}

TEST(JoinedLine, SplitOfPlainAndEmptyLines) {
    EXPECT_EQ(SplitJoinedLine(FileLine), std::vector<std::string_view>{FileLine});
    // An empty line gives one empty piece, not an empty list.
    EXPECT_EQ(SplitJoinedLine(""), std::vector<std::string_view>{""});
    std::vector<std::string_view> expected = {"a", "", "b"};
    // Two marks in a row enclose an empty line. A single \x11 is no mark and stays in the text.
    EXPECT_EQ(SplitJoinedLine("a\x11\x11\x11\x11"
                              "b"),
              expected);
    expected = {
        "a\x11"
        "b"};
    EXPECT_EQ(SplitJoinedLine("a\x11"
                              "b"),
              expected);
}

// The number is added without leading zeros or a fixed width, and .BAK goes behind the whole name.
TEST(DirNames, PrefixAndNumber) {
    EXPECT_EQ(DirFileName("C:\\PCB\\GEN\\DIR", 12), "C:\\PCB\\GEN\\DIR12");
    EXPECT_EQ(DirFileName("DIR", 12), "DIR12");
    EXPECT_EQ(DirFileName("DIR", 5), "DIR5");
    EXPECT_EQ(DirFileName("DIR", 100), "DIR100");
    EXPECT_EQ(BackupName("DIR12"), "DIR12.BAK");
    EXPECT_EQ(BackupName(DirFileName("C:\\PCB\\GEN\\DIR", 3)), "C:\\PCB\\GEN\\DIR3.BAK");
}

}  // namespace
