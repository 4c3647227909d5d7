// The screen file of test runs (console_screen.cpp).
#pragma once
#include <string>

// The model in the screen file format.
std::string ScreenFileText();
