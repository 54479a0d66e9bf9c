#pragma once
// The six files a LAN client fetches from the station PC, in the order
// fetched, with their names, time limits and attempts, and how a file that
// came whole is put to use.
#include "lan/SyncProtocol.h"

#include <array>

namespace lan {

struct ClientSyncContext;

struct SyncFileEntry {
    const char* item;       // as the progress lines name it
    Command request;
    const char* temp;       // received under this name
    const char* final;      // put in place under this name ("" = applied, not kept)
    int waitMs;             // silence that ends an attempt
    int triesNoAnswer;      // attempts when the last one ran out of time
    int triesInvalid;       // attempts when the last one was answered "no such file"
};
extern const std::array<SyncFileEntry, 6> kSyncFiles;

// Puts a received file (under its temporary name in ctx.folder) to use: the
// configuration is checked and applied, the rain file checked, put in place
// and loaded into the ring, any other file put in place; the progress window
// says it came. False, and nothing stored, when its content is refused.
// Throws a RoutineError when the file cannot be put in place.
bool takeReceivedFile(const SyncFileEntry& f, const ClientSyncContext& ctx);

}  // namespace lan
