/*
 * Reads GPX as it arrives: addData takes pieces cut anywhere, run turns them into XML tokens, and
 * start and end follow the element depth to collect points. Track points go straight into the
 * caller's track, while route points wait in a list of their own that finish uses only if no track
 * point came. Limits on token size, nesting and point count bound what is held. A fault goes
 * through fail, which stops the parser; finish then turns the final state into a result and adds
 * notes on what was joined or cut short. readGpx drives the same parser from a device.
 */
#include "import/logs/GpxReader.h"

#include <QXmlStreamReader>
#include <vector>

#include "import/logs/LogNumbers.h"
#include "import/logs/LogText.h"
#include "import/logs/LogTimes.h"

namespace ralvio::Import {

namespace {

// An XML token longer than this (a text, a tag with its attributes) is not GPX:
// without the limit, one endless token would be held whole.
constexpr qint64 kMaxTokenBytes = 16 * 1024 * 1024;
// GPX nests a handful of elements; extensions a few more.
constexpr int kMaxDepth = 256;
// The longest text of ele, time or speed kept; a longer one is not a value.
constexpr int kMaxValueChars = 100;

// Speed is the point's own element, ExtensionSpeed one found inside its extensions; they are kept
// apart because the point's own value wins.
enum class Field { None, Elevation, Time, Speed, ExtensionSpeed };
enum class Section { None, Track, Route, Other };

}  // namespace

// All parsing state lives here between calls of addData, since a piece may end in the middle of a
// point, a tag or a number.
struct GpxParser::Impl {
    Impl(Track& t, GpxSettings s) : track(t), settings(std::move(s)) {}

    // The caller's object, filled while parsing; it must outlive the parser.
    Track& track;
    GpxSettings settings;
    QXmlStreamReader xml;
    bool stopped = false;
    // Set when the root element has closed. Together with failure it tells why stopped is set: a
    // complete document or a fault.
    bool ended = false;
    std::string failure;
    // Bytes added since the last whole token, compared with kMaxTokenBytes when the reader runs
    // dry.
    qint64 pendingBytes = 0;

    bool sawRoot = false;
    int depth = 0;
    Section section = Section::None;
    // Every trk counts in tracks, even one that is not read, so that finish can tell a wrong track
    // number from an empty track.
    int tracks = 0, waypoints = 0, segmentsWithPoints = 0;
    bool readingTrack = false, inSegment = false, segmentHasPoints = false;

    // Depth of the open point, or 0 outside one: 4 for a trkpt, 3 for a rtept.
    int pointDepth = 0;
    bool pointInRoute = false;
    int extensionsDepth = 0;
    TrackPoint point;
    Field field = Field::None;
    int fieldDepth = 0;
    QString fieldText;
    std::vector<TrackPoint> routePoints;
    int64_t pointNumber = 0;

    // Ends the loop in run only after the current token, so a caller must also return by itself.
    void fail(std::string text) {
        failure = std::move(text);
        stopped = true;
    }
    int64_t line() const { return xml.lineNumber(); }
    // Where a message points: the line, or in a conversion the point's number.
    std::string here() const {
        return settings.converted ? placeText(track, pointNumber) : placeText(track, line());
    }
    std::string lineHere() const { return quotedPath(track.file) + " line " + std::to_string(line()); }

    // Qt's words for the fault. They may quote the file (an encoding's name):
    // each run of characters that are not printable ASCII becomes one '?', as
    // Qt decodes such bytes differently when they come in several pieces. Qt
    // drops a zero byte from its "Unexpected '%1'.", and zero bytes are what a
    // file cut by a power failure ends in.
    std::string xmlError() const {
        const QString text = xml.errorString();
        if (text == QLatin1String("Unexpected ''.")) return "a zero byte stands where XML should";
        std::string out;
        for (QChar c : text) {
            const bool plain = c.unicode() >= 0x20 && c.unicode() < 0x7F;
            if (plain)
                out += static_cast<char>(c.unicode());
            else if (out.empty() || out.back() != '?')
                out += '?';
            if (out.size() >= 160) break;
        }
        return out;
    }
    void run();
    void start();
    void end();
    void startPoint(bool inRoute);
    void endPoint();
    void endField();
    std::optional<double> number(std::string_view name, const QString& text);
};

// An empty result means that fail has already been called, so callers need no message of their
// own. Characters outside Latin-1 become '?' in the conversion and cannot pass for digits.
std::optional<double> GpxParser::Impl::number(std::string_view name, const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const auto v =
        parseLogNumber(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!v) fail(here() + ": " + std::string(name) + " " + excerpt(bytes.toStdString()) + " is not a number");
    return v;
}

void GpxParser::Impl::startPoint(bool inRoute) {
    if (!inRoute && !routePoints.empty()) {
        // A track wins over the routes before it.
        routePoints.clear();
        routePoints.shrink_to_fit();
    }
    // In a conversion a point is known by its number among those delivered.
    const std::size_t kept = inRoute ? routePoints.size() : track.points.size();
    pointNumber = static_cast<int64_t>(kept) + 1;
    // Checked before the point is stored: with maxPoints 3, the fourth point finds 3 kept and
    // fails.
    if (kept >= settings.maxPoints) {
        fail(tooManyPoints(here(), settings.maxPoints));
        return;
    }
    pointDepth = depth;
    pointInRoute = inRoute;
    // A fresh point, so that a height, time or speed missing here is not carried over from the
    // point before.
    point = TrackPoint{};
    point.origin = settings.converted ? pointNumber : line();
    const QXmlStreamAttributes attributes = xml.attributes();
    // The second letter picks the member below: 'a' in "lat" is the latitude, 'o' in "lon" the
    // longitude. Both attributes are required.
    for (const char* name : {"lat", "lon"}) {
        if (!attributes.hasAttribute(QLatin1String(name))) {
            fail(here() + ": <" + xml.name().toString().toStdString() + "> without " + name);
            return;
        }
        const auto v = number(name, attributes.value(QLatin1String(name)).toString());
        if (!v) return;
        (name[1] == 'a' ? point.latitude : point.longitude) = *v;
    }
}

void GpxParser::Impl::endField() {
    const QString text = fieldText.trimmed();
    const Field which = field;
    // Cleared before any return, because start ignores further elements in the point while a field
    // is open.
    field = Field::None;
    fieldText.clear();
    // An empty element such as <ele/> counts as absent, not as an error.
    if (text.isEmpty()) return;
    if (which == Field::Time) {
        const QByteArray bytes = text.toLatin1();
        const auto ms =
            parseIsoDateTimeMs(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!ms) {
            fail(here() + ": time " + excerpt(bytes.toStdString()) + " is not an ISO 8601 time");
            return;
        }
        point.timeMs = *ms;
    } else if (which == Field::Elevation) {
        if (const auto v = number("ele", text)) point.altitude = *v;
    } else if (which == Field::Speed || !point.hasSpeed()) {
        // The point's own speed gets here in either order, an extension's only while none is set.
        // With 5 in the point and 7 in its extensions the result is 5: if 7 came first it is
        // overwritten, if it comes later it is skipped.
        if (const auto v = number("speed", text)) point.speed = *v;
    }
}

void GpxParser::Impl::endPoint() {
    pointDepth = 0;
    extensionsDepth = 0;
    if (pointInRoute) {
        routePoints.push_back(point);
    } else {
        // Points of all segments and tracks read go into one list; breaks survive only as the
        // counts that finish puts into a note.
        track.points.push_back(point);
        segmentHasPoints = true;
    }
}

void GpxParser::Impl::start() {
    // From here depth is that of the element just opened: gpx 1, trk 2, trkseg 3, trkpt 4. Tests
    // on name and depth together keep elements of the same name elsewhere from being taken for
    // these.
    ++depth;
    if (depth > kMaxDepth) {
        // The XML reader keeps every open element: endless nesting would be held whole.
        fail(lineHere() + ": elements nested deeper than " + std::to_string(kMaxDepth) + "; this is not a " +
             settings.formatName + " file");
        return;
    }
    const QStringView name = xml.name();
    if (depth == 1) {
        if (name != QLatin1String("gpx")) {
            fail(quotedPath(track.file) + " is not a " + settings.formatName +
                 " file: its first element is <" + name.toString().toStdString() + ">");
            return;
        }
        sawRoot = true;
    } else if (pointDepth) {
        // An element inside a value opens no new field; its text is added to the value around it.
        if (field != Field::None) return;
        // Only direct children of the point count here, so a time or ele deeper down is not taken
        // for the point's own.
        if (depth == pointDepth + 1) {
            if (name == QLatin1String("ele"))
                field = Field::Elevation;
            else if (name == QLatin1String("time"))
                field = Field::Time;
            else if (name == QLatin1String("speed"))
                field = Field::Speed;
            else if (name == QLatin1String("extensions"))
                extensionsDepth = depth;
        } else if (extensionsDepth && name == QLatin1String("speed")) {
            // Found at any depth below extensions, and under any namespace prefix, since name()
            // gives the local name.
            field = Field::ExtensionSpeed;
        }
        // Remembers which closing tag ends the value, so that the end of a nested element does
        // not.
        if (field != Field::None) fieldDepth = depth;
    } else if (depth == 2) {
        section = Section::Other;
        if (name == QLatin1String("trk")) {
            section = Section::Track;
            ++tracks;
            // Track 0 reads them all; 2 reads just the second and counts the others.
            readingTrack = settings.track == 0 || tracks == settings.track;
        } else if (name == QLatin1String("rte")) {
            section = Section::Route;
        } else if (name == QLatin1String("wpt")) {
            ++waypoints;
        }
    } else if (depth == 3 && section == Section::Track && name == QLatin1String("trkseg")) {
        // Stays false in a track that was not chosen, which is how its points are passed over.
        inSegment = readingTrack;
        segmentHasPoints = false;
    } else if (depth == 3 && section == Section::Route && name == QLatin1String("rtept")) {
        // Once a track point is kept, routes are no longer of use and are skipped. Until then the
        // points of several routes collect in one list.
        if (track.points.empty()) startPoint(true);
    } else if (depth == 4 && inSegment && name == QLatin1String("trkpt")) {
        startPoint(false);
    }
}

void GpxParser::Impl::end() {
    // The cases go from the innermost element outwards and compare with the depth of the element
    // now closing, so depth is lowered only at the end.
    if (field != Field::None && depth == fieldDepth)
        endField();
    else if (pointDepth && depth == pointDepth)
        endPoint();
    else if (extensionsDepth == depth)
        extensionsDepth = 0;
    else if (depth == 3 && inSegment) {
        inSegment = false;
        // Segments without points are left out, so that an empty trkseg is not reported as a
        // break.
        if (segmentHasPoints) ++segmentsWithPoints;
    } else if (depth == 2) {
        section = Section::None;
    } else if (depth == 1) {
        // The document ends with its root: what may follow is not read, so that
        // the outcome does not hang on where the pieces of the file were cut.
        ended = true;
        stopped = true;
    }
    --depth;
}

// Works through the tokens on hand until the parser stops or the reader needs more bytes. Running
// dry is no fault here: the reader carries on where it was after the next addData, and whether the
// file was cut short is for finish to say.
void GpxParser::Impl::run() {
    while (!stopped) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (pendingBytes > kMaxTokenBytes)
                    fail(lineHere() + ": an XML element or text longer than 16 MB; this is not a " +
                         settings.formatName + " file");
                return;  // waits for more
            }
            // Qt finds bad encoding as it decodes a piece ahead, so its line is not the fault's.
            if (xml.errorString() == QLatin1String("Encountered incorrectly encoded content.")) {
                fail(quotedPath(track.file) +
                     " is not in the character encoding it declares (UTF-8 unless it names another)");
                return;
            }
            // Before the root element a fault suggests another kind of file, so the message says
            // so; after it, or in a conversion, it is reported as damage.
            if (!sawRoot && !settings.converted) {
                fail(quotedPath(track.file) + " is not a " + settings.formatName + " file (line " +
                     std::to_string(line()) + ": " + xmlError() + ")");
            } else {
                fail(lineHere() + ": the XML is damaged: " + xmlError());
            }
            return;
        }
        // A whole token has come, so the size limit applies afresh to the next one.
        pendingBytes = 0;
        switch (token) {
            case QXmlStreamReader::StartElement:
                start();
                break;
            case QXmlStreamReader::EndElement:
                end();
                break;
            case QXmlStreamReader::Characters:
                if (field != Field::None) {
                    // A text may come in several pieces. Past the limit it is cut and marked with
                    // dots, and however many pieces follow it stays within 103 characters.
                    if (fieldText.size() + xml.text().size() > kMaxValueChars) {
                        fieldText = fieldText.left(kMaxValueChars);
                        fieldText += QLatin1String("...");
                    } else {
                        fieldText += xml.text();
                    }
                }
                break;
            case QXmlStreamReader::EndDocument:
                ended = true;
                stopped = true;
                break;
            default:
                break;
        }
    }
}

GpxParser::GpxParser(Track& track, GpxSettings settings)
    : d(std::make_unique<Impl>(track, std::move(settings))) {
    track.originKind = d->settings.converted ? OriginKind::Sample : OriginKind::Line;
    // GPX times are ISO 8601 with a date, so they are moments in real time rather than counts from
    // the log's own zero.
    track.timesAbsolute = true;
    track.timesOfDay = false;
}

GpxParser::~GpxParser() = default;

// False means that no more input is wanted, after a fault as well as after the closing root tag;
// failed and complete tell which. Further calls change nothing.
bool GpxParser::addData(const QByteArray& bytes) {
    if (d->stopped) return false;
    d->xml.addData(bytes);
    d->pendingBytes += bytes.size();
    d->run();
    return !d->stopped;
}

bool GpxParser::complete() const {
    return d->ended;
}

bool GpxParser::failed() const {
    return !d->failure.empty();
}

// To be called once, after the last piece: it moves the route points out and appends notes, so a
// second call would not give the same result. Success does not promise points: a file with a root
// but no points or waypoints leaves the track empty.
IoResult GpxParser::finish() {
    Impl& p = *d;
    Track& track = p.track;
    const std::string file = quotedPath(track.file);
    if (!p.failure.empty()) return IoResult::failure(p.failure);
    if (!p.sawRoot)
        return IoResult::failure(file + " is not a " + p.settings.formatName +
                                 " file: it has no <gpx> element");
    if (!p.ended) {
        // Cut short, as a logger leaves its file when its power fails.
        if (track.points.empty() && p.routePoints.empty())
            return IoResult::failure(file + " is cut short at line " + std::to_string(p.line()) +
                                     ", before its first point");
        track.notes.push_back(
            file + " is cut short at line " + std::to_string(p.line()) +
            (p.pointDepth ? " in the middle of a point" : "") + "; the " +
            std::to_string(track.points.empty() ? p.routePoints.size() : track.points.size()) +
            " points before the cut are read");
        // In a file cut short the closing tag that would have counted this segment never came.
        if (p.inSegment && p.segmentHasPoints) ++p.segmentsWithPoints;
    }
    if (p.settings.track > p.tracks)
        return IoResult::failure(file + " has " + std::to_string(p.tracks) +
                                 (p.tracks == 1 ? " track" : " tracks") + ", no track " +
                                 std::to_string(p.settings.track));
    // Returns before the notes on tracks and segments, which would not describe route points.
    if (track.points.empty() && !p.routePoints.empty()) {
        track.points = std::move(p.routePoints);
        track.notes.push_back(file + " has no track; the points of its route are read");
        return IoResult::success();
    }
    if (track.points.empty() && p.waypoints > 0)
        return IoResult::failure(file + " has no track or route, only " + std::to_string(p.waypoints) +
                                 (p.waypoints == 1 ? " waypoint" : " waypoints") +
                                 ", which do not make a road");
    // The note on several tracks takes the place of the one on segments: two tracks of three
    // segments each give a single note about 2 tracks.
    if (p.settings.track == 0 && p.tracks > 1)
        track.notes.push_back(file + " holds " + std::to_string(p.tracks) +
                              " tracks; they are read one after another, as one");
    else if (p.segmentsWithPoints > 1)
        track.notes.push_back(file + ": the track is in " + std::to_string(p.segmentsWithPoints) +
                              " segments (breaks in the recording); they are read one after another, as one");
    return IoResult::success();
}

IoResult readGpx(QIODevice& in, const GpxSettings& settings, Track& track) {
    GpxParser parser(track, settings);
    constexpr qint64 kBlock = 64 * 1024;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), kBlock);
        if (got < 0) return readFailure(track.file, in);
        // Stops at the end of the input or as soon as the parser wants no more, so what follows
        // the root is not parsed. Each piece is a copy, because block is overwritten by the next
        // read.
        if (got == 0 || !parser.addData(QByteArray(block.constData(), got))) break;
    }
    return parser.finish();
}

}  // namespace ralvio::Import
