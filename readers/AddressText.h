#pragma once
// Whether a text is an IP address as hosts files write them.

#include <string_view>

// Four decimal parts of one to three digits, each from 0 to 255, apart by dots: "192.168.1.10".
bool IsIpv4Address(std::string_view text);

// Groups of one to four hex digits apart by colons, eight of them or fewer with one "::" standing
// for the missing ones, the last two groups perhaps written as an IPv4 address, and perhaps a "%"
// and a zone after them: "::1", "fe80::1%lo0", "::ffff:192.168.1.10". Either letter case.
bool IsIpv6Address(std::string_view text);
