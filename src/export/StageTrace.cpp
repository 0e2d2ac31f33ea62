/*
 * Gathers what the KML and GPX writers need from an open stage, so that neither has to read the
 * stage's files itself. The stretch to export is settled first, then its positioned records become
 * points, the outer two points become the start and finish marks, and the pace notes are placed
 * last. The caller may use the trace only after Collected, since the other results can leave it
 * partly filled. The speed bands live here too, where the KML writer takes its colours and labels
 * from.
 */
#include "export/StageTrace.h"

#include "common/Numbers.h"
#include "data/TripRules.h"
#include "export/GeoPosition.h"
#include "notes/NoteCodes.h"
#include "notes/NoteText.h"
#include "platform/TextCodec.h"
#include "session/StageSession.h"
#include "views/RecordPasses.h"

namespace ralvio {

namespace {

std::string utf8(const std::string& windows1252) {
    return TextCodec::fromWindows1252(windows1252).toStdString();
}

TracePoint pointOf(int32_t i, const MeasuredDataRecord& r) {
    return {i, r.longitude, r.latitude, r.altitude, r.speed, r.videoTimeMs};
}

std::string tripText(int32_t displayTrip, bool metric) {
    return "Trip " + std::to_string(displayTrip) + (metric ? " m" : " (1/1000 mile)");
}

// A note as the notes window shows its words: hidden codes left out, long
// numbers without their 900000, one blank between words.
std::string noteWords(const std::vector<NoteRecord>& words) {
    std::string text;
    for (const NoteRecord& w : words) {
        if (NoteCodes::hiddenInTicker(w.noteCode)) continue;
        std::string word = NoteText::trimWord(w.noteText());
        if (NoteCodes::isNumber(w.noteCode) && !word.empty()) {
            const int32_t value = DigitsToInt(word);
            // With the base at 900000, 900150 becomes 150. A number below the base keeps its text
            // as it stands, leading zeros included.
            if (value >= NoteCodes::kLongNumberBase)
                word = std::to_string(value - NoteCodes::kLongNumberBase);
        }
        if (word.empty()) continue;
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// The pace notes, one for each run of records at the same place.
bool collectNotes(const StageSession& stage, StageTrace& trace) {
    const NotesFile& notes = stage.notes;
    // A stage without open notes is no failure: the trace simply carries none.
    if (!notes.isOpen()) return true;
    std::vector<NoteRecord> words;
    auto place = [&] {
        if (words.empty()) return;
        const std::string text = noteWords(words);
        const int32_t trip = words.front().noteTrip;
        // Emptied before the returns below; otherwise the words of a dropped note would run into
        // the next one.
        words.clear();
        if (text.empty()) return;
        const int32_t i = RecordOfDisplayPosition(trip, stage.record);
        MeasuredDataRecord r;
        // An unreadable data record is counted like one without a position, whereas an unreadable
        // note further down fails the whole collection.
        if (!stage.data.read(i, r) || !hasPosition(r)) {
            ++trace.notesWithoutPosition;
            return;
        }
        trace.notes.push_back({utf8(text), tripText(trip, trace.metric), pointOf(i, r)});
    };
    for (int32_t k = 0; k < notes.count(); ++k) {
        NoteRecord note;
        if (!notes.read(k, note)) return false;
        // A change of trip closes the group. Only neighbouring records are joined, so a trip that
        // turns up again later starts a second mark.
        if (!words.empty() && note.noteTrip != words.front().noteTrip) place();
        words.push_back(note);
    }
    // No change of trip follows the last group, so it is closed here.
    place();
    return true;
}

}  // namespace

// Ordered slow to fast, because speedBandOf takes the first band whose limit lies above the speed.
// The last band's 0 is never compared. Both tables need the same order, as a band's index also
// names its KML style.
const std::vector<SpeedBand>& speedBands(bool metric) {
    static const std::vector<SpeedBand> kmh = {{60, "below 60 km/h", "ffff0000"},
                                               {90, "60-90 km/h", "ffffaa00"},
                                               {120, "90-120 km/h", "ff00cc00"},
                                               {150, "120-150 km/h", "ff00ccff"},
                                               {0, "150 km/h and more", "ff0000ff"}};
    static const std::vector<SpeedBand> mph = {{40, "below 40 MPH", "ffff0000"},
                                               {55, "40-55 MPH", "ffffaa00"},
                                               {75, "55-75 MPH", "ff00cc00"},
                                               {95, "75-95 MPH", "ff00ccff"},
                                               {0, "95 MPH and more", "ff0000ff"}};
    return metric ? kmh : mph;
}

std::size_t speedBandOf(double speed, bool metric) {
    const std::vector<SpeedBand>& bands = speedBands(metric);
    // Miles stages show thousandths of a mile: the same factor turns km/h into MPH.
    const double shown = speed * 3.6 / (metric ? 1.0 : 1.609344);
    // A limit belongs to the band above it: 25 m/s is 90 km/h, not below 90, so band 2. On a miles
    // stage it is about 55.9 MPH, again band 2. A speed that is not a number fails each comparison
    // and lands in the last band.
    std::size_t b = 0;
    while (b + 1 < bands.size() && !(shown < bands[b].below)) ++b;
    return b;
}

TraceCollection collectStageTrace(const StageSession& stage, StageTrace& trace) {
    trace = StageTrace{};
    const MeasuredDataFile& data = stage.data;
    const StageRecord& record = stage.record;
    if (!data.isOpen() || data.count() == 0) return TraceCollection::NoMeasuredData;
    trace.name = utf8(record.stageName);
    trace.metric = DisplayUnitFactor(record.unitFactor) == 1.0;

    const int32_t n = data.count();
    int32_t first = StageStartIndex(record, n);
    int32_t last = StageEndIndex(record, n);
    // Written as !(dx > 0.0) so that a dx that is not a number also selects the whole data.
    if (!(record.dx > 0.0) || last <= first) {
        first = 0;
        last = n - 1;
    }
    const bool read = RecordPasses::read(data, first, last, [&](int32_t i, const MeasuredDataRecord& r) {
        if (hasPosition(r)) trace.points.push_back(pointOf(i, r));
    });
    if (!read) return TraceCollection::ReadFailed;
    if (trace.points.empty()) return TraceCollection::NoPositions;

    // These are the first and last points that have a position, not always the stage's own end
    // records. If the first three records have none, the start mark sits on the fourth and shows
    // that record's trip.
    const TracePoint& start = trace.points.front();
    const TracePoint& finish = trace.points.back();
    trace.start = {"Start", tripText(DisplayTrip(start.record, record), trace.metric), start};
    trace.finish = {"Flying finish", tripText(DisplayTrip(finish.record, record), trace.metric), finish};
    if (!collectNotes(stage, trace)) return TraceCollection::ReadFailed;
    return TraceCollection::Collected;
}

}  // namespace ralvio
