#pragma once

// Makes host names that look like the ones on real blocklists: a registrable name of a few
// syllables (sometimes with digits or a hyphen) under a common top-level domain, often below one
// or two subdomain labels such as "ads", "cdn" or "metrics". Names are lower case; the mix of
// lengths follows real lists (about 16 characters on average).

#include <string>

#include "bench/gen/Random.h"

class NameMaker {
public:
    explicit NameMaker(Random& random) : random_(random) {}

    // Appends one name to out.
    void Append(std::string& out);

private:
    void AppendSyllables(std::string& out, int count);
    void AppendSubdomain(std::string& out);
    void AppendRegistrable(std::string& out);
    void AppendTopLevel(std::string& out);

    Random& random_;
};
