// Reading one source file: outside text, granule starts and the keyword
// lines that start nothing; the granule table and the granule file names.
#pragma once
#include <string>

#include "files.h"

// Reads a source file to its end, handing each granule to ProcessGranule.
void ScanSourceFile(TextFile& source);
// The next source line, counted in LinesProcessed; as a view, it holds
// until the next read of the source.
void ReadSourceLine(TextFile& source, std::string& line);
void ReadSourceLine(TextFile& source, std::string_view& line);
// The upper-case copy of a line (letters a-z only); true when the line holds
// a character 0.
bool MakeUpperCopy(const std::string& line, std::string& copy);
// The upper-case copy of a source line; a line holding a character 0, which
// no text file does, ends the run.
void MakeSourceCopy(const TextFile& source, const std::string& line, std::string& copy);
// The procedure name after the first keyword of an upper-cased line.
std::string ParseGranuleName(const std::string& copy);
// A new entry of the granule table for the name; repeated tells whether an
// earlier entry has that name. The run ends past the table's 250 entries.
int FindOrAddGranule(const std::string& name, bool& repeated);
// The file name proposed for a granule: a plain name in the current directory.
std::string AutoFileName(const std::string& name, bool isFunction);
// "%" (a batch variable), "-" and "&" (LIB's remove operator and line
// continuation): characters a module name may not hold.
bool IsBuildMark(char c);
// A granule file name the batch and LIB read as it is: a plain DOS file name
// holding no build mark.
bool IsBuildFileName(const std::string& name);
// True when a granule file's module (the stem its object file takes) is
// another entry's, the master's or a DOS device's, or the file is one of the
// run's own files.
bool FileNameInUse(const std::string& fileName, int entry);
// The name itself when it is a free build file name, else a free one made
// from it in the 8.3 form "FOO~1.SQ4".
std::string UniqueFileName(const std::string& fileName, int entry);
