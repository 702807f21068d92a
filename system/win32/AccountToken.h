#pragma once

// The account's own token, as every unelevated program of the account holds it, and what it may
// do to a file.

#include <string>

// Whether that token may write the content of the file at path: the limited twin of an elevated
// run's token (TokenLinkedToken), else the process's own, checked against the file's security
// descriptor (owner, group, access list and integrity label) by AccessCheck. False when the file
// or its descriptor cannot be read.
bool AccountTokenMayWrite(const std::string& path);
