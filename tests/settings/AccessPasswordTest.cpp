/*
 * Tests how a password field of an access record turns from plain text into a salted hash in the
 * same place. Matching works on both forms, so a record can be checked before and after
 * HashAccessPassword.
 */
#include <gtest/gtest.h>

#include "settings/AccessPassword.h"
#include "settings/ZugangRecord.h"

namespace kvd {
namespace {

TEST(AccessPassword, APlainPasswordIsReplacedByAHashThatFitsAndChecks)
{
    ZugangRecord record{};
    SetField(record.usagePassword, "geheim");
    EXPECT_TRUE(AccessPasswordMatches(record.usagePassword, "geheim"));
    EXPECT_FALSE(AccessPasswordMatches(record.usagePassword, "Geheim"));

    ASSERT_TRUE(HashAccessPassword(record.usagePassword));
    // The view does not own its characters, so the text is copied into a string before the field
    // is hashed again.
    std::string_view hash = FieldText(record.usagePassword);
    EXPECT_TRUE(IsPasswordHash(hash));
    // Strictly less, which leaves room for the terminating zero within the field.
    EXPECT_LT(hash.size(), kPasswordFieldSize);
    EXPECT_EQ(hash.find("geheim"), std::string_view::npos);
    EXPECT_TRUE(AccessPasswordMatches(record.usagePassword, "geheim"));
    EXPECT_FALSE(AccessPasswordMatches(record.usagePassword, "Geheim"));
    EXPECT_FALSE(AccessPasswordMatches(record.usagePassword, ""));

    // A hash is not hashed again, and the same password gets another salt.
    std::string first(hash);
    ASSERT_TRUE(HashAccessPassword(record.usagePassword));
    EXPECT_EQ(FieldText(record.usagePassword), first);
    SetField(record.changePassword, "geheim");
    ASSERT_TRUE(HashAccessPassword(record.changePassword));
    EXPECT_NE(FieldText(record.changePassword), first);
}

TEST(AccessPassword, AnEmptyFieldHoldsNoPassword)
{
    ZugangRecord record{};
    // Hashing an empty field succeeds and leaves it empty. It then matches just an empty input,
    // whereas a field holding a hash refuses one.
    ASSERT_TRUE(HashAccessPassword(record.usagePassword));
    EXPECT_EQ(FieldText(record.usagePassword), "");
    EXPECT_TRUE(AccessPasswordMatches(record.usagePassword, ""));
    EXPECT_FALSE(AccessPasswordMatches(record.usagePassword, "x"));
}

}  // namespace
}  // namespace kvd
