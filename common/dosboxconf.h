// Drive letters from a DOS emulator's own configuration: the `mount X path`
// lines of a dosbox.conf's [autoexec] section (DOSBox, DOSBox-X and DOSBox
// Staging all write them), so that a board run under DOSBox is mapped once.
#pragma once
#include <array>
#include <string>

// The host directory of each drive letter A-Z a conf mounts ("" when none).
using DriveTable = std::array<std::string, 26>;

// Reads the mounts of a conf as DOSBox makes them: the first mount of a letter
// holds until a `mount -u` of it, a directory that does not exist is not
// mounted, a relative path is taken from the conf's directory (DOSBox's
// working directory when started there) and "~" is $HOME. False, with the
// file and line in `error`, when the conf cannot be read or holds a mount
// line that cannot be parsed.
bool ReadDosboxMounts(const std::string& confPath, DriveTable& drives, std::string& error);
// The directory the conf named by BBSTOOLS_DOSBOX_CONF mounts as a drive
// letter (upper case); false when none is named or it does not mount that
// letter. A conf in error ends the program with its one-line message.
bool DosboxMountedDirectory(char letter, std::string& directory);
// The conf named by BBSTOOLS_DOSBOX_CONF, "" when none.
std::string DosboxConfName();
