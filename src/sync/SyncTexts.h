#pragma once
// What the sync tools say to the user.
#include <span>
#include <string>

#include "sync/SyncFit.h"

namespace ralvio {

inline constexpr const char* kVideoFileMissingMessage = "Video file is missing";
inline constexpr const char* kNoSyncDataMessage =
    "This stage has no measured data open: there is nothing to sync. Nothing changed";
inline constexpr const char* kSyncToolsClosedMessage =
    "Open the sync tools first (Tools, Sync data to video). Nothing changed";
inline constexpr const char* kFitSyncCaption = "Fit sync to marks";

// Why no fit was made, and that nothing changed.
std::string fitRefusalMessage(SyncFitRefusal refusal);
// The fit and each mark's residual, asking whether to rewrite the records.
std::string fitConfirmation(const SyncFit& fit, std::span<const SyncFitPoint> points);
// "Fit sync to marks", with the number of marks when there are any.
std::string fitSyncCaption(std::size_t marks);

}  // namespace ralvio
