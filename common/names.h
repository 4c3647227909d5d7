// DOS names to host paths: "\" and "/" separate, "X:" maps to BBSTOOLS_DRIVE_X,
// a name without a drive is on the drive that holds the current directory,
// every existing component is found without regard to case.
#pragma once
#include <string>

// The host path of a DOS name, never above the directory of its drive (a name
// without a drive while the current directory is on no mapped drive is a host
// name). Existing components take their host spelling; the rest stay as given.
// False (and the reason) for an unmapped drive.
bool ResolveName(const std::string& dosName, std::string& hostPath, std::string& reason);
// As ResolveName; an unmapped drive ends the program with its one-line error.
std::string HostPath(const std::string& dosName);
// True when a DOS name starts with a drive letter and colon.
bool NameHasDrive(const std::string& dosName);
// True when a host path is the directory or lies below it (both absolute).
bool HostPathWithin(const std::string& hostPath, const std::string& directory);
// True when a mapped drive's directory holds a host path.
bool OnMappedDrive(const std::string& hostPath);
// The directory part and the last component of a host path.
std::string HostDirectory(const std::string& hostPath);
std::string HostBaseName(const std::string& hostPath);
// Upper case of an ASCII text (DOS names compare this way).
std::string UpperCase(std::string text);
