// Windows command lines built from separate arguments, each arriving whole.

#include "system/CommandLine.h"

#include <stdexcept>

// Holds back each run of backslashes until the next character shows whether it needs doubling;
// BuildCommandLine joins the results behind a program name it quotes by a simpler rule.
std::string QuoteArgument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // One backslash before a quote becomes three: two read back as one, the third escapes
            // the quote.
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

std::string BuildCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty() || arguments[0].find('"') != std::string::npos) {
        throw std::invalid_argument("a command line needs a program name without quotes");
    }
    const std::string& program = arguments[0];
    // Backslashes here stay single, since splitting takes them literally in the program name.
    std::string line = program.find_first_of(" \t") == std::string::npos ? program : "\"" + program + "\"";
    for (size_t i = 1; i < arguments.size(); ++i) {
        line.push_back(' ');
        line.append(QuoteArgument(arguments[i]));
    }
    return line;
}
