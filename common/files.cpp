// Text files, record files and the file operations on DOS names. Text is read
// and written through buffers of 1 MiB; a record is written in place, or the
// file is put in place anew with it (ReplaceRecord, CopyFileWithRecord).
#include "files.h"

#include "deletion.h"
#include "disk.h"
#include "dryrun.h"
#include "names.h"
#include "runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

// OpenTextFile gives an open file a buffer of exactly this size, so WriteTextFlushing can test
// against the constant instead of the buffer's own size.
constexpr size_t TextBufferSize = size_t{1} << 20;
constexpr size_t ReadAlignment = 4096;
constexpr char EndOfTextMark = 26;  // Ctrl-Z

// Fills `reason`, or ends the program with the file error when there is none.
bool Fail(const std::string& operation, const std::string& dosName, const std::string& text,
          std::string* reason) {
    // The assignment below relies on FatalFileError not returning, since there is no `reason` to
    // write through in that case.
    if (reason == nullptr) FatalFileError(operation, dosName, text);
    *reason = text;
    // The result is false so that callers can write `return Fail(...)` or `done || Fail(...)`.
    return false;
}

bool Resolve(const std::string& operation, const std::string& dosName, std::string& hostPath,
             std::string* reason) {
    // An empty name and one made of blanks both end up here, so neither is passed to ResolveName.
    if (dosName.find_first_not_of(' ') == std::string::npos)
        return Fail(operation, dosName, "no file name given", reason);
    std::string text;
    return ResolveName(dosName, hostPath, text) || Fail(operation, dosName, text, reason);
}

// The reason an operation on a path failed; a missing directory on the way is
// "path not found", as DOS tells the two apart.
std::string PathErrorText(const std::string& hostPath, int error) {
    // Opening SUB/X.TXT with SUB missing gives ENOENT; HostDirectory's answer is then no
    // directory, so the code becomes ENOTDIR and reads "path not found". With SUB present, ENOENT
    // stays and reads "file not found".
    if (error == ENOENT && !IsHostDirectory(HostDirectory(hostPath))) error = ENOTDIR;
    return FileErrorText(error);
}

// A read interrupted by a signal is repeated. The result may be less than `size`, is 0 at the end
// of the file, and is negative with errno set on an error.
ssize_t ReadSome(int descriptor, char* into, size_t size) {
    ssize_t got;
    do got = read(descriptor, into, size);
    while (got < 0 && errno == EINTR);
    return got;
}

// Keeps the first error of a text file, or ends the program with it.
void TextFileError(TextFile& file, const char* operation, int error) {
    // Later errors are often a result of the first, so they do not replace its text.
    if (file.Failed) return;
    if (file.FatalOnError) FatalFileError(operation, file.Name, FileErrorText(error));
    file.Failed = true;
    file.Error = FileErrorText(error);
}

void WriteOut(TextFile& file, std::string_view bytes) {
    if (!file.LineEnd.empty() && !bytes.empty()) {
        std::string_view end = file.LineEnd;
        file.LineEnd = {};
        WriteOut(file, end);
    }
    if (!file.Failed && !WriteReplacement(file.Written, bytes)) TextFileError(file, "write", errno);
}

// The buffer counts as empty afterwards even if the write failed, so there is room again. The
// failure stays in the file and is reported when it is flushed or closed.
void FlushText(TextFile& file) {
    WriteOut(file, std::string_view(file.Buffer.data(), file.Filled));
    file.Filled = 0;
}

// Where the next read goes: the first page-aligned place after room for the
// bytes kept, as the system copies into aligned memory several times faster.
size_t ReadOffset(const TextBuffer& buffer, size_t kept) {
    auto address = reinterpret_cast<uintptr_t>(buffer.data()) + kept;
    // With the buffer at address 10000 and 100 bytes kept, 10100 is 1908 past a page start, so
    // 2188 is added: offset 2288, address 12288, which is 3 * 4096. The outer remainder turns 4096
    // into 0 when the address is already aligned.
    size_t offset = kept + (ReadAlignment - address % ReadAlignment) % ReadAlignment;
    // Near the end of the buffer alignment is given up, and the read goes directly after the kept
    // bytes. If those fill the whole buffer, the result equals its size and FillText has no room
    // to read.
    return offset < buffer.size() ? offset : kept;
}

// Reads more bytes after those not yet taken. A Ctrl-Z ends the text there.
void FillText(TextFile& file) {
    // The untaken bytes move so that they end exactly where the new ones begin: 100 kept bytes and
    // offset 2288 put them at 2188 to 2287. The ranges may overlap, hence memmove. Views into the
    // buffer no longer hold their text after this.
    size_t kept = file.Filled - file.Position;
    size_t offset = ReadOffset(file.Buffer, kept);
    std::memmove(file.Buffer.data() + offset - kept, file.Buffer.data() + file.Position, kept);
    file.Position = offset - kept;
    file.Filled = offset;
    // A full buffer returns with nothing added and AtEnd still false; ReadTextLineViewFilling
    // recognises an overlong line by exactly that.
    if (file.AtEnd || file.Filled == file.Buffer.size()) return;
    char* into = file.Buffer.data() + file.Filled;
    ssize_t got = ReadSome(file.Descriptor, into, file.Buffer.size() - file.Filled);
    // A read error also sets AtEnd, so the loops of the line readers stop. The error itself is
    // kept in the file for CloseFiles to report.
    if (got <= 0) {
        if (got < 0) TextFileError(file, "read", errno);
        file.AtEnd = true;
        return;
    }
    // The mark and whatever follows it are not counted into Filled, so no reader sees them. A mark
    // as the first new byte makes `got` 0.
    if (const void* mark = std::memchr(into, EndOfTextMark, static_cast<size_t>(got))) {
        got = static_cast<const char*>(mark) - into;
        file.AtEnd = file.EndOfText = true;
    }
    file.Filled += static_cast<size_t>(got);
}

// Appends go after the text: a Ctrl-Z that ended the old file goes, so the
// new lines are not hidden behind it, and a last line without a line end gets
// one before the first new byte, so the new lines do not join it. False with
// errno set.
bool TakeOldText(TextFile& file) {
    Replacement& replacement = file.Written;
    if (replacement.Old < 0) return true;
    struct stat facts;
    char last[2] = {'\n', '\n'};  // the old file's last two bytes, as far as it has them
    bool taken = fstat(replacement.Old, &facts) == 0;
    if (taken && facts.st_size > 0) {
        off_t count = std::min<off_t>(facts.st_size, 2);
        taken = pread(replacement.Old, last + 2 - count, count, facts.st_size - count) == count;
    }
    if (!taken) {
        int error = errno;
        AbandonReplacement(replacement);
        errno = error;
        return false;
    }
    bool marked = last[1] == EndOfTextMark;
    replacement.Same = facts.st_size - (marked ? 1 : 0);
    char end = marked ? last[0] : last[1];
    if (replacement.Same > 0 && end != '\n') file.LineEnd = end == '\r' ? "\n" : "\r\n";
    return true;
}

// Called after failures as well as successes, so that the cached listing does not keep an outdated
// entry for the name or its ".$$$" neighbour.
void RefreshReplaced(const std::string& hostPath) {
    RefreshDirectoryEntry(hostPath);
    RefreshDirectoryEntry(hostPath + ".$$$");
}

// The error of an open file that is not an ordinary one: a directory is
// refused as DOS refuses it, a FIFO or device as no file to read; 0 for a file.
int IrregularFileError(int descriptor) {
    struct stat facts;
    if (fstat(descriptor, &facts) != 0) return errno;
    if (S_ISDIR(facts.st_mode)) return EISDIR;
    return S_ISREG(facts.st_mode) ? 0 : NotRegularFile;
}

// Opens an existing ordinary file for reading. The open does not wait (a
// FIFO with no writer would hold it for ever); the file is then refused.
int OpenForReading(const std::string& hostPath, int& error) {
    int descriptor = open(PathToRead(hostPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    error = descriptor < 0 ? errno : IrregularFileError(descriptor);
    if (descriptor >= 0 && error == 0 && fcntl(descriptor, F_SETFL, 0) != 0) error = errno;
    if (descriptor >= 0 && error != 0) {
        close(descriptor);
        descriptor = -1;
    }
    return descriptor;
}

// Opens the file as its mode asks; -1 with `error` set on failure.
int OpenForMode(TextFile& file, int& error) {
    Replacement& written = file.Written;
    bool opened = false;
    switch (file.Mode) {
    case TextMode::Input: return OpenForReading(file.HostPath, error);
    case TextMode::Output: opened = BeginReplacement(written, file.HostPath); break;
    case TextMode::Update: opened = BeginUpdate(written, file.HostPath); break;
    case TextMode::Append:
        opened = BeginUpdate(written, file.HostPath, true) && TakeOldText(file);
        break;
    }
    error = errno;
    return opened ? std::max(written.Descriptor, written.Old) : -1;
}

bool Inside(std::string_view text, std::string_view part) {
    // The pointers may belong to different buffers, where a plain < has no defined order;
    // std::less gives one. Testing the start of `part` is enough, as a line lies wholly in one
    // buffer.
    std::less<const char*> before;
    return !part.empty() && !before(part.data(), text.data()) &&
           before(part.data(), text.data() + text.size());
}

// Copies the caller's previous line aside before the bytes under it change.
void KeepPrevious(TextFile& file, std::string_view changing, std::string_view* previous) {
    // A previous line already copied to Kept lies outside both the buffer and the spill, so it is
    // not copied onto itself.
    if (previous == nullptr || !Inside(changing, *previous)) return;
    file.Kept.assign(previous->data(), previous->size());
    *previous = file.Kept;
}

// Reaching this number makes HoldTextFile commit the whole list, which also bounds the descriptors
// that held files keep open.
constexpr size_t MostHeldFiles = 64;

// The space is reserved once and the list is emptied when it reaches the limit, so adding a file
// does not move those already held.
std::vector<TextFile>& HeldFiles() {
    static std::vector<TextFile> held = [] {
        std::vector<TextFile> files;
        files.reserve(MostHeldFiles);
        return files;
    }();
    return held;
}

// The buffers of the files closed last, kept for the next ones: a program
// that opens file after file, a few at once, would otherwise scatter its heap
// with freed buffers and have the system give it their pages anew each time.
// No more are kept than a program has open together.
constexpr size_t MostSpareBuffers = 4;
TextBuffer SpareBuffers[MostSpareBuffers];
size_t SpareCount = 0;

void ReleaseBuffer(TextFile& file) {
    if (file.Buffer.Size == TextBufferSize && SpareCount < MostSpareBuffers)
        SpareBuffers[SpareCount++] = std::move(file.Buffer);
    file.Buffer = TextBuffer{};
}

// A spare buffer, or a new one.
TextBuffer TakeBuffer() {
    if (SpareCount > 0) return std::move(SpareBuffers[--SpareCount]);
    return {std::unique_ptr<char[]>(new char[TextBufferSize]), TextBufferSize};
}

// A held file is committed before its name is used again.
void CommitHeldFileNamed(const std::string& hostPath) {
    for (const TextFile& held : HeldFiles())
        if (held.HostPath == hostPath) {
            // This commits the whole list, not just the matching file, and empties it, so the loop
            // must be left at once.
            CommitHeldTextFiles();
            return;
        }
}

// Closes the files; the output ones take their names (together: see
// FinishReplacements).
bool CloseFiles(const std::vector<TextFile*>& files, bool together, std::string* reason,
                bool* changed = nullptr) {
    std::vector<Replacement*> written;
    for (TextFile* file : files) {
        if (file->Descriptor < 0) continue;
        if (file->Mode == TextMode::Input) {
            close(file->Descriptor);
        } else {
            FlushText(*file);
            written.push_back(&file->Written);
        }
        file->Descriptor = -1;
        ReleaseBuffer(*file);
    }
    TextFile* failed = nullptr;
    for (TextFile* file : files)
        if (file->Failed && failed == nullptr) failed = file;
    if (failed != nullptr) {
        for (Replacement* replacement : written) AbandonReplacement(*replacement);
    } else if (!written.empty() && !FinishReplacements(written, together)) {
        int error = errno;
        for (TextFile* file : files)
            if (file->Mode != TextMode::Input && (failed == nullptr || file->Written.Changed))
                failed = file;
        failed->Failed = true;
        failed->Changed = failed->Written.Changed;
        failed->Error = FileErrorText(error);
    }
    for (TextFile* file : files)
        if (file->Mode != TextMode::Input) RefreshReplaced(file->HostPath);
    if (failed == nullptr) return true;
    if (changed != nullptr && (*changed = failed->Changed)) return false;
    return Fail(failed->Mode == TextMode::Input ? "read" : "write", failed->Name, failed->Error,
                reason);
}

// A dry run's record file, at its first write: its bytes are copied aside as
// its new bytes (dryrun.h), and that copy is the one written from now on.
bool WriteRecordsAside(RecordFile& file, std::string* reason) {
    Replacement copy;
    bool copied = BeginReplacement(copy, file.HostPath, file.HostPath);
    copy.Shown = file.Name;
    copied = copied && FinishReplacement(copy);
    int descriptor = copied ? open(PathToRead(file.HostPath).c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (descriptor < 0) return Fail("write", file.Name, FileErrorText(errno), reason);
    close(file.Descriptor);
    file.Descriptor = descriptor;
    file.WritesAside = false;
    return true;
}

}  // namespace

bool OpenTextFile(TextFile& file, const std::string& dosName, TextMode mode, std::string* reason) {
    file = TextFile{};
    file.Name = dosName;
    file.Mode = mode;
    file.FatalOnError = reason == nullptr;
    const char* operation =
        mode == TextMode::Output || mode == TextMode::Update ? "create" : "open";
    if (!Resolve(operation, dosName, file.HostPath, reason)) return false;
    CommitHeldFileNamed(file.HostPath);
    if (mode == TextMode::Input) RecoverReplacements(file.HostPath);
    int error = 0;
    int descriptor = OpenForMode(file, error);
    if (descriptor < 0)
        return Fail(operation, dosName, PathErrorText(file.HostPath, error), reason);
    file.Descriptor = descriptor;
    file.Written.Shown = dosName;
    file.Buffer = TakeBuffer();  // output: Filled counts the bytes waiting
    return true;
}

// The line is gathered in the caller's string across as many refills as it needs, so its length is
// not limited by the buffer.
bool ReadTextLine(TextFile& file, std::string& line) {
    line.clear();
    if (file.Descriptor < 0 || file.Mode != TextMode::Input) return false;
    for (;;) {
        if (file.Position == file.Filled) {
            if (file.AtEnd) break;
            FillText(file);
            continue;
        }
        const char* start = file.Buffer.data() + file.Position;
        size_t available = file.Filled - file.Position;
        if (const void* found = std::memchr(start, '\n', available)) {
            size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
            line.append(start, length);
            file.Position += length + 1;
            // The CR is removed from the gathered line, not the buffer, so a CR that ended one
            // fill and the LF that starts the next still count as one line end.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        line.append(start, available);
        file.Position = file.Filled;
    }
    // The last line has no line end; a lone CR at the very end is no line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Text ending in a line end has no further empty line: "A\n" gives "A" and then false.
    return !line.empty();
}

bool ReadTextLineViewFilling(TextFile& file, std::string_view& line, std::string_view* previous) {
    if (file.Descriptor < 0 || file.Mode != TextMode::Input) return false;
    size_t scanned = 0;  // bytes of the line so far, already searched
    for (;;) {
        const char* start = file.Buffer.data() + file.Position;
        size_t available = file.Filled - file.Position;
        if (const void* found = std::memchr(start + scanned, '\n', available - scanned)) {
            size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
            file.Position += length + 1;
            line = std::string_view(start,
                                    length > 0 && start[length - 1] == '\r' ? length - 1 : length);
            return true;
        }
        scanned = available;
        if (file.AtEnd) break;
        KeepPrevious(file, std::string_view(file.Buffer.data(), file.Buffer.size()), previous);
        FillText(file);  // keeps the line so far at the front of the buffer
        if (file.Filled - file.Position == scanned && !file.AtEnd) {
            // The line fills the whole buffer: it goes on in the spill.
            KeepPrevious(file, file.Spill, previous);
            file.Spill.assign(file.Buffer.data() + file.Position, scanned);
            file.Position = file.Filled;
            std::string rest;
            bool ended = ReadTextLine(file, rest);
            file.Spill += rest;
            if (!file.Spill.empty() && file.Spill.back() == '\r') file.Spill.pop_back();
            line = file.Spill;
            return ended || !file.Spill.empty();
        }
    }
    // The last line has no line end; a lone CR at the very end is no line.
    const char* start = file.Buffer.data() + file.Position;
    size_t length = file.Filled - file.Position;
    file.Position = file.Filled;
    if (length > 0 && start[length - 1] == '\r') --length;
    line = std::string_view(start, length);
    return length > 0;
}

bool TextAtEnd(TextFile& file) {
    if (file.Descriptor < 0 || file.Mode != TextMode::Input) return true;
    for (;;) {
        size_t available = file.Filled - file.Position;
        if (available > 1 || (available == 1 && file.Buffer.data()[file.Position] != '\r'))
            return false;
        if (file.AtEnd) return true;
        FillText(file);
    }
}

void WriteTextFlushing(TextFile& file, std::string_view text) {
    // An empty view may hold no buffer at all, which memcpy may not be given.
    if (text.empty() || file.Descriptor < 0 || file.Mode == TextMode::Input || file.Failed) return;
    // With 1,000,000 bytes waiting, a text of 100,000 would pass 1,048,576, so the waiting bytes
    // go out first and the text starts again at 0.
    if (file.Filled + text.size() > TextBufferSize) FlushText(file);
    // A text this large skips the buffer. Nothing waits there by now, so the order of the output
    // is kept.
    if (text.size() >= TextBufferSize) {
        WriteOut(file, text);
        return;
    }
    std::memcpy(file.Buffer.data() + file.Filled, text.data(), text.size());
    file.Filled += text.size();
}

void HoldTextFile(TextFile& file) {
    if (file.Descriptor < 0 || file.Mode == TextMode::Input) {
        CloseTextFile(file);
        return;
    }
    // The buffer is given up below, so its bytes must be written now; what remains to be done at
    // the commit is finishing the replacement.
    FlushText(file);
    if (file.Failed) {
        CloseTextFile(file);  // reports the write that failed
        return;
    }
    ReleaseBuffer(file);
    HeldFiles().push_back(std::move(file));
    // The held copy owns the descriptors now; a fresh TextFile keeps the caller from reaching them
    // through the old one.
    file = TextFile{};
    if (HeldFiles().size() >= MostHeldFiles) CommitHeldTextFiles();
}

bool CommitHeldTextFiles(std::string* reason, bool* changed) {
    std::vector<TextFile*> files;
    for (TextFile& held : HeldFiles()) files.push_back(&held);
    bool committed = CloseFiles(files, false, reason, changed);
    HeldFiles().clear();
    return committed;
}

bool FlushTextFile(TextFile& file, std::string* reason) {
    if (file.Descriptor < 0 || file.Mode == TextMode::Input) return true;
    FlushText(file);
    int written = file.Written.Descriptor;  // none while an update agrees with the old file
    // EINVAL means that this kind of file does not support fsync, which is not a write error. The
    // file still takes its name only when it is closed.
    if (!file.Failed && written >= 0 && fsync(written) != 0 && errno != EINVAL)
        TextFileError(file, "write", errno);
    return !file.Failed || Fail("write", file.Name, file.Error, reason);
}

bool CloseTextFile(TextFile& file, std::string* reason) {
    return CloseFiles({&file}, false, reason);
}

bool CloseTextFiles(const std::vector<TextFile*>& files, std::string* reason) {
    return CloseFiles(files, true, reason);
}

// Bytes still in the buffer are dropped without a write, and the output is abandoned instead of
// taking its name.
void DiscardTextFile(TextFile& file) {
    if (file.Descriptor < 0) return;
    if (file.Mode == TextMode::Input) close(file.Descriptor);
    AbandonReplacement(file.Written);
    file.Descriptor = -1;
    ReleaseBuffer(file);
}

// The file watched is the one whose identity is noted: opened first, then
// looked at, so that no other file can come between the two.
void ExpectUnchanged(TextFile& output) {
    Replacement& written = output.Written;
    if (output.Descriptor < 0 || written.Scratch.empty()) return;
    written.Expected = FileIdentity{};
    int watched = open(written.Target.c_str(), O_RDONLY | O_CLOEXEC);
    if (watched < 0) {
        written.Expected.Known = MeansAbsent(errno);
    } else if (IdentityOfOpen(watched, written.Expected)) {
        written.Watched = watched;
    } else {
        close(watched);
    }
}

bool LockFile(const std::string& dosName, std::string* reason) {
    std::string hostPath;
    if (!Resolve("create", dosName, hostPath, reason)) return false;
    if (DryRun()) return true;      // changes nothing, so holds nothing
    RecoverReplacements(hostPath);  // a scratch a journal names is not emptied
    return TakeFileLock(RealTarget(hostPath)) >= 0 ||
           Fail("create", dosName, PathErrorText(hostPath, errno), reason);
}

void UnlockFile(const std::string& dosName) {
    std::string hostPath, text;
    if (!DryRun() && ResolveName(dosName, hostPath, text))
        ReleaseFileLock(RealTarget(hostPath), false);
}

bool OpenRecordFile(RecordFile& file, const std::string& dosName, int recordLength,
                    std::string* reason) {
    file = RecordFile{};
    file.Name = dosName;
    file.RecordLength = recordLength;
    if (!Resolve("open", dosName, file.HostPath, reason)) return false;
    // A dry run opens the file to read only, and writes a changed copy aside.
    file.WritesAside = DryRun();
    int descriptor =
        file.WritesAside ? -1 : open(file.HostPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    int error = file.WritesAside ? EACCES : descriptor < 0 ? errno : IrregularFileError(descriptor);
    // A file that may not be written can still be read.
    if (descriptor < 0 && (error == EACCES || error == EPERM || error == EROFS))
        descriptor = OpenForReading(file.HostPath, error);
    struct stat facts;
    if (descriptor >= 0 && (error != 0 || fstat(descriptor, &facts) != 0)) {
        if (error == 0) error = errno;
        close(descriptor);
        descriptor = -1;
    }
    if (descriptor < 0) return Fail("open", dosName, PathErrorText(file.HostPath, error), reason);
    file.Descriptor = descriptor;
    file.Size = static_cast<long long>(facts.st_size);
    return true;
}

bool ReadRecord(RecordFile& file, long long number, std::string& record, std::string* reason) {
    record.clear();
    if (file.Descriptor < 0) return Fail("read", file.Name, FileErrorText(EBADF), reason);
    long long offset = (number - 1) * file.RecordLength;
    // Records count from 1. One outside the file is not an error but comes back empty with true,
    // so callers tell it by its length.
    if (number < 1 || offset >= file.Size) return true;
    // The last record may be short: number 3 of length 128 starts at 256, and in a file of 300
    // bytes it has 44.
    record.resize(static_cast<size_t>(std::min<long long>(file.RecordLength, file.Size - offset)));
    size_t done = 0;
    while (done < record.size()) {
        ssize_t got = pread(file.Descriptor, record.data() + done, record.size() - done,
                            static_cast<off_t>(offset + static_cast<long long>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail("read", file.Name, FileErrorText(errno), reason);
        // The file has become shorter since its size was taken; the record is cut to the bytes
        // that were read.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    record.resize(done);
    return true;
}

bool WriteRecord(RecordFile& file, long long number, std::string_view record, std::string* reason) {
    if (file.Descriptor < 0) return Fail("write", file.Name, FileErrorText(EBADF), reason);
    struct stat facts;
    if (fstat(file.Descriptor, &facts) != 0)
        return Fail("write", file.Name, FileErrorText(errno), reason);
    // A file with no write bit is never written, by root either.
    if ((facts.st_mode & 0222) == 0) return Fail("write", file.Name, FileErrorText(EACCES), reason);
    if (file.WritesAside && !WriteRecordsAside(file, reason)) return false;
    file.Size = static_cast<long long>(facts.st_size);
    long long offset = (number - 1) * file.RecordLength;
    if (number < 1 || offset >= file.Size) return true;
    long long inside = std::min<long long>(
        {static_cast<long long>(record.size()), file.RecordLength, file.Size - offset});
    std::string_view bytes = record.substr(0, static_cast<size_t>(inside));
    while (!bytes.empty()) {
        ssize_t written =
            pwrite(file.Descriptor, bytes.data(), bytes.size(),
                   static_cast<off_t>(offset + inside - static_cast<long long>(bytes.size())));
        if (written < 0 && errno == EINTR) continue;
        // A file opened for reading only (it may not be written) is EBADF here.
        if (written < 0)
            return Fail("write", file.Name, FileErrorText(errno == EBADF ? EACCES : errno), reason);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    RefreshDirectoryEntry(file.HostPath);
    return true;
}

void CloseRecordFile(RecordFile& file) {
    if (file.Descriptor >= 0) close(file.Descriptor);
    file.Descriptor = -1;
}

bool CopyFileWithRecord(const std::string& source, const std::string& destination, long long number,
                        int recordLength, std::string_view record, std::string* reason) {
    RecordFile file;
    std::string to;
    if (!OpenRecordFile(file, source, recordLength, reason)) return false;
    CloseRecordFile(file);
    if (!Resolve("create", destination, to, reason)) return false;
    Replacement replacement;
    if (!BeginReplacement(replacement, to, file.HostPath))
        return Fail("create", destination, PathErrorText(to, errno), reason);
    replacement.Shown = destination;
    file.Descriptor = replacement.Descriptor;
    file.WritesAside = false;  // the scratch is the copy
    file.Name = destination;
    if (!WriteRecord(file, number, record, reason)) {
        AbandonReplacement(replacement);
        return false;
    }
    bool replaced = FinishReplacement(replacement);
    int error = errno;
    RefreshReplaced(to);
    return replaced || Fail("write", destination, FileErrorText(error), reason);
}

bool ReplaceRecord(const std::string& dosName, long long number, int recordLength,
                   std::string_view record, std::string* reason) {
    // The record is changed in a copy that then takes the name, unlike WriteRecord, which changes
    // the file itself.
    return CopyFileWithRecord(dosName, dosName, number, recordLength, record, reason);
}

bool DeleteFile(const std::string& dosName, std::string* reason) {
    std::string hostPath;
    if (!Resolve("delete", dosName, hostPath, reason)) return false;
    if (int error = RemoveFile(hostPath, dosName))
        return Fail("delete", dosName, PathErrorText(hostPath, error), reason);
    RefreshDirectoryEntry(hostPath);
    return true;
}

bool ChangeDirectory(const std::string& dosName, std::string* reason) {
    std::string hostPath;
    if (!Resolve("change to", dosName, hostPath, reason)) return false;
    if (chdir(hostPath.c_str()) == 0) return true;
    // What is missing here is a directory, so the text becomes "path not found" instead of "file
    // not found".
    int error = errno == ENOENT ? ENOTDIR : errno;
    return Fail("change to", dosName, FileErrorText(error), reason);
}

bool BackUpFile(const std::string& source, const std::string& backup, std::string* reason) {
    std::string from, to;
    if (!Resolve("open", source, from, reason) || !Resolve("create", backup, to, reason))
        return false;
    bool linked = false;
    if (!ReplaceWithLink(from, to, linked)) {
        int error = errno;
        RefreshReplaced(to);
        return Fail("create", backup, FileErrorText(error), reason);
    }
    RefreshReplaced(to);
    return linked || CopyFile(source, backup, reason);
}

bool CopyFile(const std::string& source, const std::string& destination, std::string* reason) {
    std::string from, to;
    if (!Resolve("open", source, from, reason) || !Resolve("create", destination, to, reason))
        return false;
    if (NamesSameFile(source, destination))
        return Fail("create", destination, "file cannot be copied onto itself", reason);
    int error = 0;
    int input = OpenForReading(from, error);
    if (input < 0) return Fail("open", source, PathErrorText(from, error), reason);
    close(input);
    Replacement output;
    bool copied = BeginReplacement(output, to, from);
    output.Shown = destination;
    output.CopyOf = from;
    copied = copied && FinishReplacement(output);
    error = errno;
    RefreshReplaced(to);
    return copied || Fail("create", destination, PathErrorText(to, error), reason);
}

bool NamesSameFile(const std::string& first, const std::string& second) {
    std::string firstPath, secondPath, why;
    if (!ResolveName(first, firstPath, why) || !ResolveName(second, secondPath, why)) return false;
    struct stat a, b;
    // stat follows links, so a file and a link to it count as the same.
    if (stat(firstPath.c_str(), &a) == 0 && stat(secondPath.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // At least one of them could not be looked up, so the paths are compared, without regard to
    // case as in DOS.
    return UpperCase(firstPath) == UpperCase(secondPath);
}

std::string FileErrorText(int error) {
    switch (error) {
    case NotRegularFile: return "not a regular file";
    case ENOENT: return "file not found";
    case ENOTDIR: return "path not found";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return "access denied";
    case ENOSPC:
    case EDQUOT: return "disk full";
    case EWOULDBLOCK: return "in use by another run";
    case ESTALE: return "changed while it was read";
    default: break;
    }
    std::string text = std::strerror(error);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
