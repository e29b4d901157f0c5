// Tokens: the secrets that stand for a signed-in account. A token is 32 random bytes
// in hex, handed to the game once at sign-in; the server keeps only its SHA-256 hash,
// so it can recognise a token without being able to give one out.
#pragma once

#include <string>

namespace server {

/// `bytes` random bytes from the system's generator, in lower-case hex.
std::string RandomHex(int bytes);
/// The SHA-256 of `text`, in lower-case hex.
std::string TokenHash(const std::string& text);

}  // namespace server
