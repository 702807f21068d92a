// Tests of the IP addresses in text that the domain-array loader tells apart from names.

#include "readers/AddressText.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressText, Ipv4IsFourDecimalPartsUpTo255) {
    // Leading zeros pass as long as a part has at most three digits: 010 is accepted here, 0001 is
    // refused below although its value is 1.
    for (const char* address : {"0.0.0.0", "127.0.0.1", "192.168.1.10", "255.255.255.255", "010.0.0.1"}) {
        EXPECT_TRUE(IsIpv4Address(address)) << address;
    }
    for (const char* text : {"", "1.2.3", "1.2.3.4.5", "256.0.0.1", "1.2.3.1000", "0001.2.3.4", "1..2.3",
                             "1.2.3.", ".1.2.3", "1.2.3.4 ", "a.b.c.d", "1.2.3.x", "-1.2.3.4", "+1.2.3.4"}) {
        // The quotes make an empty text or a trailing blank visible in a failure message.
        EXPECT_FALSE(IsIpv4Address(text)) << '"' << text << '"';
    }
}

TEST(AddressText, Ipv6IsHexGroupsAndColonsWithOneShorteningAndAZone) {
    // The shortening may stand for a single group, as in 1:2:3:4:5:6:7::, and an IPv4 tail counts
    // as two groups, so six groups may precede it.
    for (const char* address : {"::", "::1", "fe80::1%lo0", "FE80::1%LO0", "ff00::0", "ff02::3",
                                "2001:db8::1", "1::", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8",
                                "::ffff:192.168.1.10", "1:2:3:4:5:6:1.2.3.4", "fe80::1%1"}) {
        EXPECT_TRUE(IsIpv6Address(address)) << address;
    }
    // Near misses of the accepted forms: seven groups before an IPv4 tail make nine, eight groups
    // leave nothing for :: to shorten, and dead:beef has two groups with no shortening. A % needs
    // a zone after it and an address before it.
    for (const char* text : {"",
                             ":",
                             ":1",
                             "1:",
                             "1:2:3:4:5:6:7",
                             "1:2:3:4:5:6:7:8:9",
                             "1:2:3:4:5:6:7:8::",
                             "1::2::3",
                             "1:::2",
                             "12345::1",
                             "g::1",
                             "fe80::1%",
                             "%lo0",
                             "::1.2.3",
                             "1.2.3.4",
                             "::ffff:256.1.1.1",
                             "1:2:3:4:5:6:7:1.2.3.4",
                             "dead:beef",
                             "abcd",
                             "::1 "}) {
        EXPECT_FALSE(IsIpv6Address(text)) << '"' << text << '"';
    }
}

}  // namespace
