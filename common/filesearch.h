// File test, wildcard search with its 43-byte search record, and the size of
// the entry found. Results are 16-bit values written into the caller's
// variables; truth values are -1 and 0.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int SearchRecordSize = 43;
constexpr int SearchAttributeOffset = 21, SearchTimeOffset = 22, SearchDateOffset = 24;
constexpr int SearchSizeOffset = 26, SearchNameOffset = 30;

// A name passed here may end with character 0, as callers append it.
void FileExists(const std::string& name, int16_t& flag);
// FileExists as a truth value, for callers that only branch on it.
bool FileCanBeRead(const std::string& name);
// 0 a match (the search record describes it), 2 file not found, 3 path not
// found, 18 no more files; -1 for an empty wildcard (no search made).
void FindFirst(const std::string& wildcard, int attributeMask, int16_t& status);
void FoundSize(int16_t& low, int16_t& high);
// high x 65536 + low, both words taken as unsigned (sizes up to 4 GiB stay positive).
long long CombinedSize(int16_t low, int16_t high);
const unsigned char* SearchRecord();

// DOS wildcard match of an 8.3 name, name and extension apart, without regard to case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
// The names matching a wildcard (empty: all files) printed in columns.
void ListFiles(const std::string& wildcard);
