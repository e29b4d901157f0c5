#include "game/services/ReplayPacking.h"

#include <zlib.h>

namespace game {

UnpackStatus UnpackReplay(const std::string& body, std::string& text, std::string& reason) {
    text.clear();
    if (body.size() > MAX_REPLAY_BODY) {
        reason = "the replay is larger than " + std::to_string(MAX_REPLAY_BODY) + " bytes";
        return UnpackStatus::TOO_LARGE;
    }
    if (body.size() < 2 || static_cast<unsigned char>(body[0]) != 0x1f || static_cast<unsigned char>(body[1]) != 0x8b) {
        if (body.size() > MAX_REPLAY_TEXT) {
            reason = "the replay is larger than " + std::to_string(MAX_REPLAY_TEXT) + " bytes";
            return UnpackStatus::TOO_LARGE;
        }
        text = body;
        return UnpackStatus::OK;
    }
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        reason = "cannot unpack the replay";
        return UnpackStatus::DAMAGED;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        text.append(buffer, sizeof buffer - z.avail_out);
        if (text.size() > MAX_REPLAY_TEXT) {
            inflateEnd(&z);
            text.clear();
            reason = "the replay unpacks to more than " + std::to_string(MAX_REPLAY_TEXT) + " bytes";
            return UnpackStatus::TOO_LARGE;
        }
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // the stream ended early
    }
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        text.clear();
        reason = "the packed replay is damaged or cut short";
        return UnpackStatus::DAMAGED;
    }
    return UnpackStatus::OK;
}

std::string PackReplay(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace game
