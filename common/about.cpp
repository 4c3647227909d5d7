// --help, -h, /? and --version, answered from the program's own text and the
// suite's version; an unknown "--" option is refused before any file is opened.
#include "about.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What every program reads and how every program ends, after its own text.
const char SharedHelp[] =
    "\n"
    "-n, --dry-run  before the other arguments: run as usual but change no file,\n"
    "               then show what a real run would create, replace, append to\n"
    "               or delete, with the differences of each file.\n"
    "Settings: BBSTOOLS_DRIVE_X (the host directory of DOS drive X:),\n"
    "BBSTOOLS_DOSBOX_CONF (a dosbox.conf whose mount lines map drives),\n"
    "BBSTOOLS_CONSOLE, BBSTOOLS_KEYS, BBSTOOLS_SCREEN, BBSTOOLS_CLOCK,\n"
    "BBSTOOLS_CHARSET (utf-8, cp437 or ascii; else the locale's), NO_COLOR.\n"
    "Exit status: 0 done, or stopped where you chose; 1 it could not do its job,\n"
    "or got past a problem it named on stderr; 2 bad usage or no more input;\n"
    "3 the key script ran out; 128+n stopped by signal n.\n";

// Writes the answer to stdout and ends; a failing stdout is a failed run.
[[noreturn]] void Answer(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        SayOnStderr(std::string("Error: cannot write to standard output: ") + std::strerror(errno));
        std::exit(ExitFailed);
    }
    std::exit(ExitDone);
}

}  // namespace

void AnswerAboutOptions(const std::vector<std::string>& words, const ProgramAbout& about) {
    for (const auto& word : words) {
        if (word == "/?" || strcasecmp(word.c_str(), "-h") == 0 ||
            strcasecmp(word.c_str(), "--help") == 0) {
            std::string name = about.Name;
            Answer(std::string(about.Help) + SharedHelp + "See " + name + "(1) and bbstools(7).\n");
        }
        if (strcasecmp(word.c_str(), "--version") == 0)
            Answer(std::string(about.Name) + " (bbstools) " + BBSTOOLS_VERSION + "\n");
        if (word.rfind("--", 0) == 0) {
            SayOnStderr("Error: unknown option " + word + "; " + about.Name +
                        " --help shows how to run it");
            std::exit(ExitUsage);
        }
    }
}
