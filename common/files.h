// Text files, record files and the file operations, on DOS names.
// Every operation that takes `reason` returns false and fills it on failure;
// without it a failure ends the program with the one-line file error.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "replace.h"

// Update: output that leaves the file as it stands, date and all, when the
// new bytes turn out to be its old ones.
enum class TextMode { Input, Output, Append, Update };

// Room for the bytes of a text file, not cleared when made: the system gives
// memory a page at a time as it is first used, so a small file costs only what
// it holds, not the whole buffer.
struct TextBuffer {
    std::unique_ptr<char[]> Bytes;
    size_t Size = 0;
    char* data() { return Bytes.get(); }
    const char* data() const { return Bytes.get(); }
    size_t size() const { return Size; }
};

// Lines end at CR LF or a bare LF; a Ctrl-Z ends the file; a last line without a
// line end is a line; no length limit; bytes kept as they are. Lines written end
// with CR LF. Read and written through large buffers. Output and append are
// written aside and take the file's name only when closed whole: a run that
// ends before that leaves the old file as it was.
struct TextFile {
    int Descriptor = -1;  // output: >= 0 while open; the bytes go through Written
    std::string Name;     // the DOS name, for messages
    std::string HostPath;
    TextMode Mode = TextMode::Input;
    TextBuffer Buffer;
    size_t Position = 0;       // next byte to read in Buffer
    size_t Filled = 0;         // bytes held in Buffer (read, or waiting to be written)
    bool AtEnd = false;        // no more bytes on disk
    bool EndOfText = false;    // a Ctrl-Z was met
    bool FatalOnError = true;  // opened without `reason`
    bool Failed = false;       // a write failed (FatalOnError false)
    std::string Error;
    std::string Spill;         // a line longer than Buffer, for ReadTextLineView
    std::string Kept;          // the caller's previous line, when the buffer moved under it
    Replacement Written;       // output and append: the scratch file being written
    bool Changed = false;      // not closed whole: the file changed since it was read
    std::string_view LineEnd;  // append: the old last line's missing end, due before new bytes
};

bool OpenTextFile(TextFile& file, const std::string& dosName, TextMode mode,
                  std::string* reason = nullptr);
// The next line without its line end; false at the end of the file.
bool ReadTextLine(TextFile& file, std::string& line);
// The same, as a view of the file's buffer that holds until the next read:
// no copy, for programs that pass most lines on unchanged. A view of the line
// read before, passed as `previous`, is kept valid across this read (copied
// aside only when the buffer is refilled under it); TextAtEnd may refill the
// buffer too, and so ends the views.
inline bool ReadTextLineView(TextFile& file, std::string_view& line,
                             std::string_view* previous = nullptr);
// ReadTextLineView of a line that does not lie whole in the buffer.
bool ReadTextLineViewFilling(TextFile& file, std::string_view& line, std::string_view* previous);
// True when no line is left (BASIC's EOF).
bool TextAtEnd(TextFile& file);
inline void WriteText(TextFile& file, std::string_view text);
inline void WriteTextLine(TextFile& file, std::string_view text);
// WriteText of a text that does not fit in what is left of the buffer.
void WriteTextFlushing(TextFile& file, std::string_view text);
// Writes what is buffered of an output or append file and flushes it to the
// disk, so that what depends on it being whole can follow; false on failure.
bool FlushTextFile(TextFile& file, std::string* reason = nullptr);
// Writes what is buffered and closes; an output or append file then takes its
// name. False when anything written failed (the old file is kept).
bool CloseTextFile(TextFile& file, std::string* reason = nullptr);
// Closes output files that belong together: a stop leaves all old or all new.
bool CloseTextFiles(const std::vector<TextFile*>& files, std::string* reason = nullptr);
// For a program that writes many small files: the file is written out and
// held aside, and the held files take their names together, after one flush
// of the disk for all, when CommitHeldTextFiles is called, when many are
// held, or before a held name is opened again. The ones still held when the
// program ends are dropped.
void HoldTextFile(TextFile& file);
// `changed`: a held file changed since it was read (ExpectUnchanged) is no
// failure of the program; it returns false with *changed set, and none of
// the held files took its name unless the change came after their renames.
bool CommitHeldTextFiles(std::string* reason = nullptr, bool* changed = nullptr);
// Closes an output or append file without putting it in place.
void DiscardTextFile(TextFile& file);
// For a file rewritten from what it holds, while the board may add to it:
// the output file, just opened, notes the file as it stands now, before it
// is read. Its close then puts the new bytes in place only if the file is
// still that one (else it fails with Changed set, to be done again), and
// adds to the new file what the board wrote to the old one meanwhile.
void ExpectUnchanged(TextFile& output);

// The lock of a file the run will change, taken before the file is read and
// held until it is replaced (its output file closed) or unlocked; another run
// holding it is waited for (filelock.h).
bool LockFile(const std::string& dosName, std::string* reason = nullptr);
void UnlockFile(const std::string& dosName);

// Fixed-length records, numbered from 1, read and written in place; a write
// never grows the file (only the bytes inside its length are written).
struct RecordFile {
    int Descriptor = -1;
    std::string Name;
    std::string HostPath;
    int RecordLength = 0;
    long long Size = 0;
    bool WritesAside = false;  // a dry run: the first write makes the file's new bytes aside
};

bool OpenRecordFile(RecordFile& file, const std::string& dosName, int recordLength,
                    std::string* reason = nullptr);
// The record's bytes (fewer at the end of the file, none past it).
bool ReadRecord(RecordFile& file, long long number, std::string& record,
                std::string* reason = nullptr);
bool WriteRecord(RecordFile& file, long long number, std::string_view record,
                 std::string* reason = nullptr);
void CloseRecordFile(RecordFile& file);
// The file put in place anew, whole, with one record changed (within its
// length): for a file the board shows that must never be seen half written.
bool ReplaceRecord(const std::string& dosName, long long number, int recordLength,
                   std::string_view record, std::string* reason = nullptr);
// The destination made, whole, a copy of the source with one record changed.
bool CopyFileWithRecord(const std::string& source, const std::string& destination, long long number,
                        int recordLength, std::string_view record, std::string* reason = nullptr);

bool DeleteFile(const std::string& dosName, std::string* reason = nullptr);
bool ChangeDirectory(const std::string& dosName, std::string* reason = nullptr);
// Makes `backup` a whole copy of `source` (a second name of the same file
// where the disk allows, else a copy); an older backup is replaced only then.
bool BackUpFile(const std::string& source, const std::string& backup,
                std::string* reason = nullptr);
// Copies a file byte for byte, replacing the destination whole.
bool CopyFile(const std::string& source, const std::string& destination,
              std::string* reason = nullptr);
// True when two names (any spelling or case) denote the same file.
bool NamesSameFile(const std::string& first, const std::string& second);

// The error of a name that should be an ordinary file and is a FIFO or a
// device: no system error number has it.
constexpr int NotRegularFile = -1;
// The DOS-style reason for a system error number ("file not found").
std::string FileErrorText(int error);

// A line that lies whole in the buffer is taken here, inline, as most are:
// one search and no call for each line of a large listing.
inline bool ReadTextLineView(TextFile& file, std::string_view& line, std::string_view* previous) {
    if (file.Descriptor >= 0 && file.Mode == TextMode::Input) {
        const char* start = file.Buffer.data() + file.Position;
        if (const void* found = std::memchr(start, '\n', file.Filled - file.Position)) {
            size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
            file.Position += length + 1;
            line = std::string_view(start,
                                    length > 0 && start[length - 1] == '\r' ? length - 1 : length);
            return true;
        }
    }
    return ReadTextLineViewFilling(file, line, previous);
}

// A text that fits in the write buffer is copied there inline: programs write
// a line in several small pieces.
inline void WriteText(TextFile& file, std::string_view text) {
    if (file.Descriptor >= 0 && file.Mode != TextMode::Input && !file.Failed && !text.empty() &&
        file.Filled + text.size() <= file.Buffer.size()) {
        std::memcpy(file.Buffer.data() + file.Filled, text.data(), text.size());
        file.Filled += text.size();
        return;
    }
    WriteTextFlushing(file, text);
}

inline void WriteTextLine(TextFile& file, std::string_view text) {
    WriteText(file, text);
    WriteText(file, std::string_view("\r\n", 2));
}
