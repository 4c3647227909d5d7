// File test, wildcard search and the listing of matching names. FileExists
// writes its 16-bit truth value (-1 or 0) into the caller's variable.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A name passed here may end with character 0, as callers append it.
void FileExists(const std::string& name, int16_t& flag);
// FileExists as a truth value, for callers that only branch on it.
bool FileCanBeRead(const std::string& name);
// Whether an ordinary file (no directory, no host dot file) matches the
// wildcard, which may hold a drive and path and end with character 0; a name
// without "*" or "?" asks for that file ("NAME." is NAME without an
// extension). An empty wildcard matches nothing. A directory that is there
// but cannot be read ends the program with the file error.
bool AnyFileMatches(const std::string& wildcard);

// DOS wildcard match of an 8.3 name, name and extension apart, without regard to case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
// The names matching a wildcard (empty: all files) printed in columns.
void ListFiles(const std::string& wildcard);
