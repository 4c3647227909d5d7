// DOS names to host paths: "\" and "/" separate, "X:" maps to BBSTOOLS_DRIVE_X (or
// the drive the DOSBox conf mounts), a name without a drive is on the drive that holds the
// current directory, every existing component is found without regard to case. And the
// test of a bare DOS file name.
#pragma once
#include <string>

// The host path of a DOS name, never above the directory of its drive (a name
// without a drive while the current directory is on no mapped drive is a host
// name). Existing components take their host spelling; the rest stay as given.
// False (and the reason) for an unmapped drive or a name holding character 0.
bool ResolveName(const std::string& dosName, std::string& hostPath, std::string& reason);
// As ResolveName; an unmapped drive ends the program with its one-line error.
std::string HostPath(const std::string& dosName);
// True when a DOS name starts with a drive letter and colon.
bool NameHasDrive(const std::string& dosName);
// True when a host path is the directory or lies below it (both absolute).
bool HostPathWithin(const std::string& hostPath, const std::string& directory);
// True when a mapped drive's directory holds a host path.
bool OnMappedDrive(const std::string& hostPath);
// The host's current directory, and whether a host path is a directory.
std::string CurrentDirectory();
bool IsHostDirectory(const std::string& hostPath);
// The directory part and the last component of a host path.
std::string HostDirectory(const std::string& hostPath);
std::string HostBaseName(const std::string& hostPath);
// A character a DOS file name holds besides its ".": a letter, digit, one of
// !#$%&'()-@^_`{}~ or a code above 127.
bool IsDosNameCharacter(unsigned char c);
// A single file name as DOS writes it: 1-8 characters, optionally "." and 1-3
// more, each a letter, digit, one of !#$%&'()-@^_`{}~ or a code above 127. No
// drive, separator, "..", blank or control character can be in it, nor a
// wildcard unless `wildcards` lets "*" and "?" stand for what a search fitted;
// nor is a device name one.
bool IsPlainDosFileName(const std::string& name, bool wildcards = false);
// A name DOS opens as one of its devices, whatever its extension: CON, AUX,
// NUL, PRN, CLOCK$, COM1-COM9, LPT1-LPT9, in any case.
bool IsDosDeviceName(const std::string& name);
// A whole DOS path a batch line may name as it is: an optional drive, then
// directories ("." and ".." among them) and a last name, each plain as
// above, between single "\"; the last name may hold wildcards if allowed.
bool IsPlainDosPath(const std::string& path, bool wildcards = false);
// Upper case of an ASCII text (DOS names compare this way).
std::string UpperCase(std::string text);
