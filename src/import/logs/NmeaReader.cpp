#include "import/logs/NmeaReader.h"

#include <vector>

#include "import/logs/LineReader.h"
#include "import/logs/LogText.h"
#include "import/logs/LogTimes.h"
#include "import/logs/NmeaSentence.h"

namespace ralvio::Import {

namespace {

// A sentence is at most 82 characters; a longer line is noise (a binary
// protocol of the receiver in between, or a damaged file).
constexpr std::size_t kMaxLine = 4096;

// The sentences of one fix, gathered until a sentence of another time comes.
struct Fix {
    bool open = false;
    int64_t timeOfDayMs = 0;
    std::optional<int64_t> dateMs;
    TrackPoint point;
    bool hasPosition = false;

    void add(const NmeaSentence& s, int64_t line) {
        if (s.dateMs && !dateMs) dateMs = s.dateMs;
        if (s.fix && !hasPosition) {
            hasPosition = true;
            point.latitude = s.latitude;
            point.longitude = s.longitude;
            point.origin = line;
        }
        if (s.fix || s.type == NmeaSentence::Type::Vtg) {
            if (std::isnan(point.altitude)) point.altitude = s.altitude;
            if (std::isnan(point.speed)) point.speed = s.speed;
        }
    }
};

class Assembler {
public:
    Assembler(Track& track, const NmeaSettings& settings) : track_(track), settings_(settings) {}

    // False when the cap on points is reached (the message is in *failure).
    bool add(const NmeaSentence& s, int64_t line, std::string* failure) {
        if (s.type == NmeaSentence::Type::Other) return true;
        if (s.type == NmeaSentence::Type::Vtg) {
            // VTG has no time: it belongs to the fix of the sentences before it.
            if (fix_.open) fix_.add(s, line);
            return true;
        }
        if (s.type == NmeaSentence::Type::Zda) {
            // ZDA dates the fix of its time; it makes no fix of its own.
            if (fix_.open && s.timeOfDayMs == fix_.timeOfDayMs) fix_.add(s, line);
            return true;
        }
        if (!s.timeOfDayMs) return true;
        if (!fix_.open || *s.timeOfDayMs != fix_.timeOfDayMs) {
            if (!close(failure)) return false;
            fix_ = Fix{};
            fix_.open = true;
            fix_.timeOfDayMs = *s.timeOfDayMs;
        }
        fix_.add(s, line);
        return true;
    }

    bool close(std::string* failure) {
        if (!fix_.open || !fix_.hasPosition) return true;
        if (track_.points.size() >= settings_.maxPoints) {
            *failure = tooManyPoints(placeText(track_, fix_.point.origin), settings_.maxPoints);
            return false;
        }
        fix_.point.timeMs = days_.fromFirstMidnight(fix_.timeOfDayMs);
        track_.points.push_back(fix_.point);
        if (fix_.dateMs)
            dated_.push_back(
                {track_.points.size() - 1, *fix_.dateMs - (fix_.point.timeMs - fix_.timeOfDayMs)});
        fix_.open = false;
        return true;
    }

    // Times from the dates: each point takes the first midnight of the nearest
    // dated fix before it (the first dated fix for those before that).
    void dateTimes() {
        if (dated_.empty()) {
            track_.timesAbsolute = false;
            track_.timesOfDay = true;
            return;
        }
        std::size_t next = 0;
        int64_t firstMidnight = dated_.front().firstMidnightMs;
        for (std::size_t i = 0; i < track_.points.size(); ++i) {
            while (next < dated_.size() && dated_[next].index <= i)
                firstMidnight = dated_[next++].firstMidnightMs;
            track_.points[i].timeMs += firstMidnight;
        }
    }

private:
    struct Dated {
        std::size_t index;
        int64_t firstMidnightMs;  // UTC midnight of the day the log's day counting starts from
    };
    Track& track_;
    const NmeaSettings& settings_;
    Fix fix_;
    DayCounter days_;
    std::vector<Dated> dated_;
};

}  // namespace

IoResult readNmea(QIODevice& in, const NmeaSettings& settings, Track& track) {
    track.originKind = OriginKind::Line;
    track.timesAbsolute = true;
    track.timesOfDay = false;
    LineReader lines(in, kMaxLine);
    Assembler fixes(track, settings);
    NoteList damaged("damaged sentences were left out");
    NmeaSentence sentence;
    std::string problem, failure;
    bool sawChecksum = false, sawPositionSentence = false;
    for (;;) {
        const LineReader::Status status = lines.next();
        if (status == LineReader::Status::End) break;
        if (status == LineReader::Status::Failed) return readFailure(track.file, in);
        const std::string where = placeText(track, lines.lineNumber());
        if (status == LineReader::Status::TooLong) {
            damaged.add(track, where + " is longer than any sentence; left out");
            if (lines.skipLine() == LineReader::Status::Failed) return readFailure(track.file, in);
            continue;
        }
        problem.clear();
        switch (parseNmeaSentence(lines.line(), sentence, &problem)) {
            case SentenceResult::NotASentence:
                continue;
            case SentenceResult::WrongChecksum:
                damaged.add(track, where + ": the checksum does not match; left out");
                continue;
            case SentenceResult::Damaged:
                damaged.add(track, where + ": " + problem + "; left out");
                continue;
            case SentenceResult::Read:
                break;
        }
        if (sentence.type == NmeaSentence::Type::Other) continue;
        // Without its checksum a sentence cut short cannot be told from a whole one.
        if (sentence.hasChecksum)
            sawChecksum = true;
        else if (sawChecksum || lines.lastLineUnended()) {
            damaged.add(track,
                        where + ": no checksum, unlike the sentences before it (cut short?); left out");
            continue;
        }
        if (sentence.type != NmeaSentence::Type::Vtg && sentence.type != NmeaSentence::Type::Zda)
            sawPositionSentence = true;
        if (!fixes.add(sentence, lines.lineNumber(), &failure)) return IoResult::failure(failure);
    }
    if (!fixes.close(&failure)) return IoResult::failure(failure);
    damaged.finish(track);
    if (!sawPositionSentence)
        return IoResult::failure(quotedPath(track.file) +
                                 " is not an NMEA 0183 log of positions: it has no RMC or GGA sentence");
    if (track.points.empty())
        return IoResult::failure(
            quotedPath(track.file) +
            " has no position fix: in every RMC and GGA sentence the receiver says it had none");
    fixes.dateTimes();
    return IoResult::success();
}

}  // namespace ralvio::Import
