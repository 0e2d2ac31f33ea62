/*
 * Turns a collected trace into the text of a GPX document. The header and the bounds come first,
 * then the waypoints, then one track segment holding the points in record order. Waypoints and
 * track points share the same helpers for position, altitude and time, so both follow one format.
 * The schema fixes the order of the elements, so the blocks below cannot be swapped freely.
 */
#include "export/TraceGpx.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "export/StageTrace.h"
#include "export/XmlText.h"

namespace ralvio {

namespace {

void add(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

// GPX takes longitudes below 180: the 180th meridian is written as -180.
std::string longitude(double lon) {
    // 180 is written as -180.0000000, while 179.5 passes unchanged.
    return XmlText::fixed(lon >= 180.0 ? lon - 360.0 : lon, 7);
}

std::string placeAttributes(const TracePoint& p) {
    return "lat=\"" + XmlText::fixed(p.latitude, 7) + "\" lon=\"" + longitude(p.longitude) + "\"";
}

std::string elevationAndTime(const TracePoint& p) {
    const std::string time = "<time>" + videoTimeText(p.videoTimeMs) + "</time>";
    // An altitude that is not finite has no valid number to write, so the element is left out.
    // Where both are present, GPX wants ele before time.
    if (!std::isfinite(p.altitude)) return time;
    return "<ele>" + XmlText::fixed(p.altitude, 1) + "</ele>" + time;
}

void addWaypoint(std::string& text, const TraceMark& mark) {
    add(text, "  <wpt " + placeAttributes(mark.at) + ">" + elevationAndTime(mark.at) + "<name>" +
                  XmlText::escaped(mark.name) + "</name><desc>" + XmlText::escaped(mark.description) +
                  "</desc></wpt>");
}

}  // namespace

std::string videoTimeText(int64_t ms) {
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The epoch is in UTC, so the Z in the format is true and the computer's time zone has no
    // effect. A negative position falls before the epoch: -1000 gives 1999-12-31T23:59:59.000Z.
    return epoch.addMSecs(ms).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
}

std::string traceGpxText(const StageTrace& trace) {
    std::string text;
    add(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    add(text,
        "<gpx version=\"1.1\" creator=\"Ralvio\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
        "http://www.topografix.com/GPX/1/1/gpx.xsd\">");
    add(text, "  <metadata>");
    add(text, "    <name>" + XmlText::escaped(trace.name) + "</name>");
    add(text, std::string("    <desc>Times are places in the stage video: ") + kVideoEpoch +
                  " is its first picture</desc>");
    add(text, std::string("    <time>") + kVideoEpoch + "</time>");
    // Without points minmax_element would return the end iterator, which must not be dereferenced.
    if (!trace.points.empty()) {
        const auto [south, north] = std::minmax_element(
            trace.points.begin(), trace.points.end(),
            [](const TracePoint& a, const TracePoint& b) { return a.latitude < b.latitude; });
        const auto [west, east] = std::minmax_element(
            trace.points.begin(), trace.points.end(),
            [](const TracePoint& a, const TracePoint& b) { return a.longitude < b.longitude; });
        add(text, "    <bounds minlat=\"" + XmlText::fixed(south->latitude, 7) + "\" minlon=\"" +
                      longitude(west->longitude) + "\" maxlat=\"" + XmlText::fixed(north->latitude, 7) +
                      "\" maxlon=\"" + longitude(east->longitude) + "\"/>");
    }
    add(text, "  </metadata>");
    // GPX places waypoints ahead of tracks, so the finish is written here too, before the track
    // that leads to it.
    addWaypoint(text, trace.start);
    for (const TraceMark& note : trace.notes) addWaypoint(text, note);
    addWaypoint(text, trace.finish);
    add(text, "  <trk>");
    add(text, "    <name>" + XmlText::escaped(trace.name) + "</name>");
    add(text, "    <trkseg>");
    for (const TracePoint& p : trace.points)
        add(text, "      <trkpt " + placeAttributes(p) + ">" + elevationAndTime(p) + "</trkpt>");
    add(text, "    </trkseg>");
    add(text, "  </trk>");
    add(text, "</gpx>");
    return text;
}

}  // namespace ralvio
