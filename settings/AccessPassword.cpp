/*
 * Turns the plain text in a password field into a libsodium hash and checks entered passwords
 * against either form. The prefix of the field's text alone decides which form it is taken for.
 */
#include "settings/AccessPassword.h"

#include <sodium.h>

#include "common/platform/Platform.h"
#include "settings/ZugangRecord.h"

namespace kvd {

namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";

}  // namespace

bool IsPasswordHash(std::string_view field) { return field.substr(0, kHashPrefix.size()) == kHashPrefix; }

bool HashAccessPassword(char (&field)[kPasswordFieldSize])
{
    std::string_view plain = FieldText(field);
    // An existing hash is left alone, because hashing it again would make the password itself stop
    // matching.
    if (plain.empty() || IsPasswordHash(plain)) return true;
    char hash[crypto_pwhash_STRBYTES] = {};
    if (sodium_init() < 0 || crypto_pwhash_str(hash, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                               crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        Trace("HashAccessPassword: no hash");
        return false;
    }
    // The encoded hash of these limits is 97 characters; a longer one would not survive the field.
    if (std::string_view(hash).size() >= kPasswordFieldSize) return false;
    // The field is overwritten only after every step has succeeded; on failure it keeps its former
    // content.
    SetField(field, hash);
    return true;
}

bool AccessPasswordMatches(const char (&field)[kPasswordFieldSize], std::string_view entered)
{
    std::string_view stored = FieldText(field);
    if (!IsPasswordHash(stored)) return stored == entered;
    std::string hash(stored);
    return sodium_init() >= 0 && crypto_pwhash_str_verify(hash.c_str(), entered.data(), entered.size()) == 0;
}

}  // namespace kvd
