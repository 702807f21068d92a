#pragma once

// Windows command lines built from separate arguments, so that the started program gets each one
// back whole.

#include <string>
#include <string_view>
#include <vector>

// Builds a Windows command line from separate arguments by the rules that CommandLineToArgvW and
// the C runtime use to split it again, so that every argument arrives whole and unchanged: an
// argument with blanks, TABs or quotes (or an empty one) is put in quotes, a quote inside is
// escaped with a backslash, and backslashes in front of a quote (or of the closing quote) are
// doubled. Nothing in an argument can end it early or add another.
std::string QuoteArgument(std::string_view argument);

// The program name first (quoted when it holds blanks, never escaped: a program name cannot hold
// a quote), then each argument, separated by single blanks.
std::string BuildCommandLine(const std::vector<std::string>& arguments);
