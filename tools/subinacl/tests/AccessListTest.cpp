// The access lists the stand-in writes, built by the same calls as on Windows. Wine cannot keep
// such a list on a file, but it builds them, so what Deny and Grant put in them is checked here.

#include "tools/subinacl/AccessList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three accounts by their well-known SIDs, so that no name needs looking up.
struct Sid {
    explicit Sid(WELL_KNOWN_SID_TYPE type) {
        DWORD size = sizeof bytes;
        ::CreateWellKnownSid(type, nullptr, bytes, &size);
    }
    PSID Get() { return bytes; }
    BYTE bytes[SECURITY_MAX_SID_SIZE] = {};
};

struct AccessListTest : ::testing::Test {
    Sid account{WinBuiltinUsersSid};
    Sid other{WinBuiltinGuestsSid};
    Sid everyone{WinWorldSid};
    std::vector<BYTE> buffer = std::vector<BYTE>(1024);
    ACL* start = reinterpret_cast<ACL*>(buffer.data());

    void SetUp() override {
        ASSERT_TRUE(::InitializeAcl(start, static_cast<DWORD>(buffer.size()), ACL_REVISION));
    }

    std::string Name(PSID sid) {
        return ::EqualSid(sid, account.Get())    ? "account"
               : ::EqualSid(sid, other.Get())    ? "other"
               : ::EqualSid(sid, everyone.Get()) ? "everyone"
                                                 : "?";
    }

    // Each entry as "deny account full", "allow everyone 120089", "inherited deny account full".
    std::vector<std::string> Entries(void* list) {
        ACL* acl = static_cast<ACL*>(list);
        std::vector<std::string> entries;
        for (DWORD index = 0; index < acl->AceCount; ++index) {
            void* ace = nullptr;
            ::GetAce(acl, index, &ace);
            const auto* header = static_cast<const ACE_HEADER*>(ace);
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);  // same layout as a denial
            const std::string mask =
                allowed->Mask == FILE_ALL_ACCESS ? "full" : std::to_string(allowed->Mask);
            entries.push_back(std::string((header->AceFlags & INHERITED_ACE) != 0 ? "inherited " : "") +
                              (header->AceType == ACCESS_DENIED_ACE_TYPE ? "deny " : "allow ") +
                              Name(&allowed->SidStart) + " " + mask);
        }
        return entries;
    }

    static long Position(const std::vector<std::string>& entries, const std::string& entry) {
        const auto at = std::find(entries.begin(), entries.end(), entry);
        return at == entries.end() ? -1 : static_cast<long>(at - entries.begin());
    }
};

TEST_F(AccessListTest, DenyPutsTheDenialFirstAndKeepsTheRest) {
    ASSERT_TRUE(::AddAccessAllowedAce(start, ACL_REVISION, FILE_ALL_ACCESS, other.Get()));
    ASSERT_TRUE(::AddAccessAllowedAce(start, ACL_REVISION, FILE_GENERIC_READ, account.Get()));

    const std::vector<std::string> entries = Entries(WithFullAccessDenied(start, account.Get()).Get());

    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "deny account full");
    EXPECT_EQ(Position(entries, "allow other full"), 1);
    EXPECT_NE(Position(entries, "allow account " + std::to_string(FILE_GENERIC_READ)), -1);
}

TEST_F(AccessListTest, GrantDropsTheAccountsOwnDenialsOnly) {
    ASSERT_TRUE(::AddAccessDeniedAce(start, ACL_REVISION, FILE_ALL_ACCESS, account.Get()));
    ASSERT_TRUE(::AddAccessDeniedAce(start, ACL_REVISION, FILE_ALL_ACCESS, other.Get()));
    ASSERT_TRUE(::AddAccessAllowedAce(start, ACL_REVISION, FILE_GENERIC_READ, everyone.Get()));
    ASSERT_TRUE(::AddAccessDeniedAceEx(start, ACL_REVISION, INHERITED_ACE, FILE_ALL_ACCESS, account.Get()));

    const std::vector<std::string> entries = Entries(WithFullAccessGranted(start, account.Get()).Get());

    EXPECT_EQ(Position(entries, "deny account full"), -1);
    EXPECT_NE(Position(entries, "deny other full"), -1);
    EXPECT_NE(Position(entries, "allow everyone " + std::to_string(FILE_GENERIC_READ)), -1);
    // The folder's denial stays, behind the account's own grant, where it no longer counts.
    const long grant = Position(entries, "allow account full");
    EXPECT_NE(grant, -1);
    EXPECT_GT(Position(entries, "inherited deny account full"), grant);
    EXPECT_EQ(entries.size(), 4u);
}

TEST_F(AccessListTest, NoListMeansEveryoneMayDoEverything) {
    EXPECT_EQ(Entries(EveryoneFullAccessList().Get()), std::vector<std::string>{"allow everyone full"});
}

}  // namespace
