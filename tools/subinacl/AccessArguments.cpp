// Reads the access tool's command line into one request.

#include "tools/subinacl/AccessArguments.h"

#include <string_view>

namespace {

constexpr std::string_view kFileSwitch = "/file";
constexpr std::string_view kDenyPrefix = "/Deny=";
constexpr std::string_view kGrantPrefix = "/Grant=";
constexpr std::string_view kFullAccess = "=F";
constexpr const char* kUsage = "usage: subinacl /file PATH /Deny=ACCOUNT=F | /Grant=ACCOUNT=F";

ParsedAccessArguments Refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of being read past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

ParsedAccessArguments ParseAccessArguments(const std::vector<std::string>& arguments) {
    // Must come first: the code below indexes arguments 0 to 2 without a bounds check.
    if (arguments.size() != 3) {
        return Refuse(std::string("expected 3 arguments, got ") + std::to_string(arguments.size()) + "; " +
                      kUsage);
    }
    if (arguments[0] != kFileSwitch) {
        return Refuse("the first argument must be /file, not \"" + arguments[0] + "\"; " + kUsage);
    }
    AccessRequest request;
    request.path = arguments[1];
    if (request.path.empty()) {
        return Refuse("the path after /file is empty");
    }

    // This view, and those cut from it below, borrow the caller's string; only the account copied
    // out at the end outlives it.
    const std::string_view access = arguments[2];
    std::string_view prefix;
    if (StartsWith(access, kDenyPrefix)) {
        request.mode = AccessMode::Deny;
        prefix = kDenyPrefix;
    } else if (StartsWith(access, kGrantPrefix)) {
        request.mode = AccessMode::Grant;
        prefix = kGrantPrefix;
    } else {
        return Refuse("the third argument must start with /Deny= or /Grant=, not \"" + arguments[2] + "\"");
    }
    // "/Deny=F" is too short to hold both the prefix and the suffix: the "=" belongs to the prefix.
    const std::string_view rest = access.substr(prefix.size());
    // The size test guards the subtraction, which would otherwise wrap around and make substr
    // throw std::out_of_range. "/Deny=F" leaves "F", one character against the two of "=F", and is
    // refused here.
    if (rest.size() < kFullAccess.size() || rest.substr(rest.size() - kFullAccess.size()) != kFullAccess) {
        return Refuse("only full access is supported: \"" + arguments[2] + "\" must end with =F");
    }
    // Only the last "=F" is cut off, so "/Grant=a=F=F" names the account "a=F", while "/Deny==F"
    // leaves nothing and is refused next.
    request.account = std::string(rest.substr(0, rest.size() - kFullAccess.size()));
    if (request.account.empty()) {
        return Refuse("\"" + arguments[2] + "\" names no account");
    }
    return {std::move(request), {}};
}
