#pragma once

// Changes who may access a file through the file's discretionary access list. Every failure
// (an unknown account, a missing file, a security call that fails) raises AccessError.

#include <string>

// Puts an entry denying the account full access at the front of the file's access list.
void DenyFullAccess(const std::string& path, const std::string& account);

// Drops the account's own denials from the file's access list and grants it full access.
void GrantFullAccess(const std::string& path, const std::string& account);
