// The floor of a program that rewrites files: a plain user-space copy of the
// same bytes into new files, each flushed to the disk before it is closed, as
// the programs flush every file they write.
//   copyfiles DEST SOURCE...        the sources one after another into DEST
//   copyfiles -each SUFFIX SOURCE... each source into SOURCE followed by SUFFIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t BlockSize = 64 * 1024;  // as dd bs=64k
char Block[BlockSize];

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "copyfiles: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void WriteAll(int descriptor, const char* bytes, size_t size, const std::string& name) {
    while (size > 0) {
        ssize_t written = write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail(name);
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void CopyInto(int output, const std::string& source, const std::string& destination) {
    int input = open(source.c_str(), O_RDONLY);
    if (input < 0) Fail(source);
    for (;;) {
        ssize_t got = read(input, Block, BlockSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(source);
        if (got == 0) break;
        WriteAll(output, Block, static_cast<size_t>(got), destination);
    }
    close(input);
}

// A new file each time: the old one goes first, as the programs write a new file.
int Create(const std::string& name) {
    unlink(name.c_str());
    int output = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (output < 0) Fail(name);
    return output;
}

void Finish(int output, const std::string& name) {
    if (fsync(output) != 0 || close(output) != 0) Fail(name);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool each = !arguments.empty() && arguments[0] == "-each";
    if (arguments.size() < (each ? 3u : 2u)) {
        std::fputs("usage: copyfiles DEST SOURCE... | copyfiles -each SUFFIX SOURCE...\n", stderr);
        return 2;
    }
    if (each) {
        for (size_t i = 2; i < arguments.size(); ++i) {
            std::string destination = arguments[i] + arguments[1];
            int output = Create(destination);
            CopyInto(output, arguments[i], destination);
            Finish(output, destination);
        }
        return 0;
    }
    int output = Create(arguments[0]);
    for (size_t i = 1; i < arguments.size(); ++i) CopyInto(output, arguments[i], arguments[0]);
    Finish(output, arguments[0]);
    return 0;
}
