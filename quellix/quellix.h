// QUELLIX's routines.
#pragma once
#include <string>

// main.cpp
std::string ReadNameToErase();

// erase.cpp
bool EraseLocatedFiles(const std::string& fullName);
