// DOS names to host paths: "\" and "/" separate, "X:" maps to BBSTOOLS_DRIVE_X,
// every existing component is found without regard to case.
#pragma once
#include <string>

// The host path of a DOS name. Existing components take their host spelling;
// the rest stay as given. False (and the reason) for an unmapped drive or a
// name holding character 0.
bool ResolveName(const std::string& dosName, std::string& hostPath, std::string& reason);
// As ResolveName; an unmapped drive ends the program with its one-line error.
std::string HostPath(const std::string& dosName);
// The directory part and the last component of a host path.
std::string HostDirectory(const std::string& hostPath);
std::string HostBaseName(const std::string& hostPath);
// Upper case of an ASCII text (DOS names compare this way).
std::string UpperCase(std::string text);
