// DOSBox runs without a display or sound device, its whole session in the
// conf's [autoexec] section, under `timeout` so that a batch waiting for a key
// cannot hang the tests.
#include "dosbox.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

bool DosboxInstalled() { return std::system("command -v dosbox >/dev/null 2>&1") == 0; }

int RunBatchInDosbox(const std::vector<std::pair<char, std::string>>& drives,
                     const std::string& batch, const std::string& scratch) {
    std::string conf = scratch + "/dosbox.conf";
    {
        std::ofstream out(conf, std::ios::trunc);
        out << "[sdl]\noutput=surface\n[dosbox]\nmemsize=4\n[cpu]\ncycles=max\n"
               "[mixer]\nnosound=true\n[autoexec]\n";
        for (const auto& [letter, directory] : drives)
            out << "mount " << letter << " \"" << directory << "\"\n";
        out << drives.front().first << ":\ncd \\\ncall " << batch << "\nexit\n";
    }
    return RunDosbox(conf, scratch, scratch + "/dosbox.log");
}

int RunDosbox(const std::string& conf, const std::string& workingDirectory,
              const std::string& log) {
    std::string command = "cd '" + workingDirectory +
                          "' && SDL_VIDEODRIVER=dummy "
                          "SDL_AUDIODRIVER=dummy timeout -k 5 60 dosbox";
    command += " -conf '" + conf + "' -noconsole >'" + log + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
