/*
 * Builds the sync tools' messages and menu caption from the results of the fit. Both the line's
 * figures and the residuals go through signedMs, so they read alike as whole, signed milliseconds.
 * Nothing here changes the fit or the records.
 */
#include "sync/SyncTexts.h"

#include "common/Numbers.h"

namespace ralvio {

namespace {

// The sign is chosen after rounding, so 0.4 reads "0 ms" without a plus; negative numbers bring
// their own minus.
std::string signedMs(double ms) {
    const int32_t v = Round(ms);
    return (v > 0 ? "+" : "") + std::to_string(v) + " ms";
}

}  // namespace

std::string fitRefusalMessage(SyncFitRefusal refusal) {
    switch (refusal) {
        case SyncFitRefusal::TooFewMarks:
            return "At least two sync points at different records must be marked (Tools, Mark sync point); a "
                   "record marked again keeps only its last mark. Nothing changed";
        case SyncFitRefusal::SameRecord:
            return "Two sync points are marked at the same record. Nothing changed";
        case SyncFitRefusal::SameVideoTime:
            return "The sync points all lie at the same video time, so no drift can be fitted. Nothing "
                   "changed";
        case SyncFitRefusal::Backwards:
            return "The sync points put later records earlier in the video. Nothing changed";
    }
    // Reached only by a value outside the four cases.
    return "Nothing changed";
}

std::string fitConfirmation(const SyncFit& fit, std::span<const SyncFitPoint> points) {
    // A scale of 1.001 gives a drift of "+60 ms" a minute.
    std::string text = "Sync fitted to " + std::to_string(points.size()) + " marks: offset " +
                       signedMs(fit.offsetMs) + ", drift " + signedMs(fit.driftMsPerMinute()) +
                       " a minute.\n\nWhat is left at each mark:\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Residuals are paired with points by index, so the points must come in the order the fit
        // was given; a point without a residual shows 0.
        const double residual = i < fit.residualsMs.size() ? fit.residualsMs[i] : 0.0;
        text += "Mark " + std::to_string(i + 1) + ", record " + std::to_string(points[i].record) + ": " +
                signedMs(residual) + "\n";
    }
    return text + "\nRewrite the video time of every record?";
}

// No marks leave the bare caption, which also clears an earlier count; three give "Fit sync to
// marks (3)".
std::string fitSyncCaption(std::size_t marks) {
    if (marks == 0) return kFitSyncCaption;
    return std::string(kFitSyncCaption) + " (" + std::to_string(marks) + ")";
}

}  // namespace ralvio
