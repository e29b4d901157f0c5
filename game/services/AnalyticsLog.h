// AnalyticsLog: the analytics events kept on disk and sent to the game's server.
// Every event is appended as one JSON line, with a sequence number, to analytics.jsonl
// in the data folder; the file is bounded (past MAX_FILE_BYTES the oldest half goes).
// With a server set, AnalyticsUploader (a service below the application root) sends
// the lines not sent yet in batches of at most BATCH_SIZE, and records the last
// sequence number the server took in analytics.sent.
//
// What must stay true: nothing here ever reaches play — a folder that cannot be
// written, a server that is absent, slow or answers garbage only leaves events
// waiting (the file stays bounded); an event is marked sent only after a 2xx answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace game {

struct AnalyticsEvent;

class AnalyticsLog {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* SENT_FILE_NAME = "analytics.sent";
    /// Largest size of the file before its older half is dropped.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;
    /// Most events one upload carries.
    static constexpr size_t BATCH_SIZE = 50;

    /// Appends `event` (nothing without a data folder).
    static void Append(const AnalyticsEvent& event);
    /// The JSON lines not sent yet, oldest first, at most `limit`; `lastSeq` the last one's number.
    static std::vector<std::string> Unsent(size_t limit, int64_t& lastSeq);
    /// Marks every line up to `seq` sent.
    static void MarkSent(int64_t seq);
    /// The path of the file ("" without a data folder).
    static std::string Path();

private:
    static int64_t NextSeq();
    static void Trim(const std::string& path);
};

/// Sends the unsent events every FLUSH_SECONDS of real time while a server is set.
class AnalyticsUploader : public BaseController {
public:
    static constexpr float FLUSH_SECONDS = 30.0f;
    static constexpr float REQUEST_TIMEOUT = 10.0f;
    void Start() override;

private:
    engine::Routine Loop();
};

}  // namespace game
