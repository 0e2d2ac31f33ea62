/*
 * Turns a collected trace into the text of a KML document, with the route drawn as coloured lines
 * and the marks as placemarks. The styles are written first, and the placemarks refer to them by
 * id. The route is cut into runs of one speed band, each its own line, because a line takes a
 * single colour from its style. The pace notes follow in a folder of their own, then the start and
 * finish.
 */
#include "export/TraceKml.h"

#include <cmath>

#include "export/LocationKml.h"
#include "export/StageTrace.h"
#include "export/XmlText.h"

namespace ralvio {

namespace {

std::string coordinate(const TracePoint& p) {
    // KML wants longitude before latitude. The tuple must hold no blank, since blanks separate one
    // tuple from the next.
    std::string text = XmlText::fixed(p.longitude, 7) + "," + XmlText::fixed(p.latitude, 7);
    // An altitude that is not a number is left out; the tuple stays valid without it.
    if (std::isfinite(p.altitude)) text += "," + XmlText::fixed(p.altitude, 1);
    return text;
}

void add(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

void addPoint(std::string& text, const std::string& indent, const TraceMark& mark, const char* style) {
    add(text, indent + "<Placemark>");
    add(text, indent + "  <name>" + XmlText::escaped(mark.name) + "</name>");
    add(text, indent + "  <description>" + XmlText::escaped(mark.description) + "</description>");
    // The style must be one of the ids written by addIconStyle, or the viewer finds no style for
    // the mark.
    add(text, indent + "  <styleUrl>#" + style + "</styleUrl>");
    add(text, indent + "  <Point><coordinates>" + coordinate(mark.at) + "</coordinates></Point>");
    add(text, indent + "</Placemark>");
}

void addIconStyle(std::string& text, const char* id, const char* colour, const char* scale) {
    add(text, std::string("    <Style id=\"") + id + "\">");
    add(text, std::string("      <IconStyle><color>") + colour + "</color><scale>" + scale +
                  "</scale></IconStyle>");
    add(text, "    </Style>");
}

}  // namespace

std::string traceKmlText(const StageTrace& trace) {
    const std::vector<SpeedBand>& bands = speedBands(trace.metric);
    std::string text;
    add(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    add(text, std::string("<kml xmlns=\"") + GoogleEarth::kKmlNamespace + "\">");
    add(text, "  <Document>");
    add(text, "    <name>" + XmlText::escaped(trace.name) + "</name>");
    add(text, "    <description>Estimated speed of a WRC along the stage, with its pace notes</description>");
    // The ids speed0, speed1 and so on use the index that speedBandOf returns below. Both sides
    // pass trace.metric, so number, colour and label belong together.
    for (std::size_t b = 0; b < bands.size(); ++b) {
        add(text, "    <Style id=\"speed" + std::to_string(b) + "\">");
        add(text, std::string("      <LineStyle><color>") + bands[b].kmlColour +
                      "</color><width>5</width></LineStyle>");
        add(text, "    </Style>");
    }
    addIconStyle(text, "note", "ffffffff", "0.7");
    addIconStyle(text, "start", "ff00ff00", "1.2");
    addIconStyle(text, "finish", "ff0000ff", "1.2");

    add(text, "    <Folder>");
    add(text, "      <name>Speed of a WRC</name>");
    const std::vector<TracePoint>& points = trace.points;
    std::size_t i = 0;
    while (i < points.size()) {
        // A run of one band, ending on the point where the next begins so the line has no gaps.
        const std::size_t band = speedBandOf(points[i].speed, trace.metric);
        std::size_t j = i;
        while (j + 1 < points.size() && speedBandOf(points[j + 1].speed, trace.metric) == band) ++j;
        // With bands 0, 0, 1, 1, 1 the first run stops at point 1 and is extended to point 2; the
        // second then covers points 2 to 4. With bands 0, 0, 1 the first line already reaches the
        // last point, so that point gets no line in its own colour.
        if (j + 1 < points.size()) ++j;
        add(text, "      <Placemark>");
        add(text, std::string("        <name>") + bands[band].label + "</name>");
        add(text, "        <styleUrl>#speed" + std::to_string(band) + "</styleUrl>");
        add(text, "        <LineString>");
        // Makes the line follow the ground between points instead of cutting through hills.
        add(text, "          <tessellate>1</tessellate>");
        std::string coordinates = "          <coordinates>";
        for (std::size_t k = i; k <= j; ++k) {
            if (k > i) coordinates += ' ';
            coordinates += coordinate(points[k]);
        }
        add(text, coordinates + "</coordinates>");
        add(text, "        </LineString>");
        add(text, "      </Placemark>");
        // The line has reached the last point. Going on would set i to that point again and again,
        // and the loop would not end. In the other case j lies beyond i, so each round moves
        // forward.
        if (j + 1 >= points.size()) break;
        i = j;
    }
    add(text, "    </Folder>");

    add(text, "    <Folder>");
    add(text, "      <name>Pace notes</name>");
    // The folder is written even when the stage has no notes.
    for (const TraceMark& note : trace.notes) addPoint(text, "      ", note, "note");
    add(text, "    </Folder>");
    addPoint(text, "    ", trace.start, "start");
    addPoint(text, "    ", trace.finish, "finish");
    add(text, "  </Document>");
    add(text, "</kml>");
    return text;
}

}  // namespace ralvio
