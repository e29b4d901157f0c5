// ReplayPacking: the replay as it travels to the server — its text, either as it is or
// gzip-packed (the game packs it; a replay's text is mostly digits and packs to about a
// fifth) — and the unpacking, bounded so that a small body cannot unpack into a large
// one.
//
// What must stay true: UnpackReplay never yields more than MAX_REPLAY_TEXT bytes and
// never accepts a damaged or truncated gzip stream; a body that does not start with the
// gzip magic is taken as the text itself.
#pragma once

#include <cstddef>
#include <string>

namespace game {

/// Largest replay body accepted, packed, in bytes.
constexpr size_t MAX_REPLAY_BODY = 1024 * 1024;
/// Largest replay text accepted, unpacked, in bytes.
constexpr size_t MAX_REPLAY_TEXT = 8 * 1024 * 1024;

enum class UnpackStatus { OK, TOO_LARGE, DAMAGED };

/// The replay text of `body` into `text`; on failure `reason` says why.
UnpackStatus UnpackReplay(const std::string& body, std::string& text, std::string& reason);
/// `text` gzip-packed, as the game uploads it.
std::string PackReplay(const std::string& text);

}  // namespace game
