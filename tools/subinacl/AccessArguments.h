#pragma once

// What the access tool is asked to do: deny or grant one account full access to one file.

#include <optional>
#include <string>
#include <vector>

enum class AccessMode { Deny, Grant };

struct AccessRequest {
    AccessMode mode = AccessMode::Deny;
    std::string path;
    std::string account;
};

struct ParsedAccessArguments {
    std::optional<AccessRequest> request;  // set when the command line has the one accepted form
    std::string error;                     // otherwise the reason, as one line for the user
};

// Reads the tool's arguments as the C runtime split them, without the program name. The one form
// accepted is what the program sends, letter for letter and in this order:
//   /file PATH /Deny=ACCOUNT=F     or     /file PATH /Grant=ACCOUNT=F
// The access switch is read by its prefix and its "=F" suffix, so the account between them may hold
// blanks, quotes or "=". The path and the account must not be empty ("/Deny==F" is what the program
// sends when it could not learn the user name). Only full access ("=F") is known; being strict
// here makes any drift in what the program sends show up as a failure.
ParsedAccessArguments ParseAccessArguments(const std::vector<std::string>& arguments);
