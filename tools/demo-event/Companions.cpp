/*
 * Turns a StageModel into the small files a person reads beside the videos: PDF notes, a KML trace
 * and plain text. The writers keep nothing between calls and only read the model, so none depends
 * on another having run. Places and times are asked for by road coordinate u, in metres from the
 * first record, whereas trips carry the tripAtSOM offset, which has to be taken off first. The
 * text and KML writers gather their lines in memory and hand them to writeLines in one go; the PDF
 * is painted straight into its file and raises its own error if that cannot be opened.
 */
#include "Companions.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "FileOut.h"
#include "Vocabulary.h"

namespace demo {

// Paints one table row per note chain, top to bottom, with y as the cursor shared between the loop
// and the header lambda. The trips are printed just as the chains hold them; only the column
// heading depends on the stage's unit.
void writePrintedNotes(const std::string& path, const StageModel& stage,
                       const std::vector<NoteChain>& chains) {
    QPdfWriter pdf(QString::fromStdString(path));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Every coordinate below is in dots at this resolution, so changing it means changing the
    // column positions, row heights and header offsets too. It also has to be set before width and
    // height are read.
    pdf.setResolution(150);
    pdf.setTitle(QString::fromStdString(stage.plan().name + " pace notes"));
    pdf.setCreator("Ralvio demo-event");
    QPainter p;
    if (!p.begin(&pdf)) throw std::runtime_error("cannot write " + path);
    const int w = pdf.width(), h = pdf.height();
    QFont title("DejaVu Sans", 16, QFont::Bold), body("DejaVu Sans", 11),
        head("DejaVu Sans", 11, QFont::Bold);
    // The exact comparison works because unitFactor is assigned from a constant and never
    // computed: a metric stage keeps the default 1.0.
    const QString unit = stage.plan().unitFactor == 1.0 ? "m" : "mi/1000";
    int y = 0;
    // Draws the page head and puts y at the first row, 125, just under the rule at 110. It leaves
    // the bold heading font active, so the body font has to be set again after each call.
    auto header = [&] {
        p.setFont(title);
        p.drawText(QRect(0, 0, w, 60), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(stage.plan().name) + " - pace notes");
        p.setFont(head);
        p.drawText(QRect(0, 70, 200, 40), Qt::AlignLeft, "Trip (" + unit + ")");
        p.drawText(QRect(220, 70, 260, 40), Qt::AlignLeft, "Call at WRC pace");
        p.drawText(QRect(500, 70, w - 500, 40), Qt::AlignLeft, "Notes");
        p.drawLine(0, 110, w, 110);
        y = 125;
    };
    header();
    p.setFont(body);
    for (const NoteChain& chain : chains) {
        std::string text = chain.printed();
        // A chain with no printable text uses up no row, and it is skipped before the page check
        // so that it cannot cause an empty page.
        if (text.empty()) continue;
        // A row is 36 high and needs 40 free. With a page 1600 high the rows start at 125, 163 and
        // so on up to 1531; the next would start at 1569, and 1569 + 40 is more than 1600, so it
        // opens a new page at 125.
        if (y + 40 > h) {
            pdf.newPage();
            header();
            p.setFont(body);
        }
        p.drawText(QRect(0, y, 200, 36), Qt::AlignLeft, QString::number(chain.noteTrip));
        p.drawText(QRect(220, y, 260, 36), Qt::AlignLeft, QString::number(chain.wrcCallTrip));
        p.drawText(QRect(500, y, w - 500, 36), Qt::AlignLeft, QString::fromStdString(text));
        y += 38;
    }
    p.end();
}

// Cuts the road into runs of records whose top-car speed lies in the same band and writes each run
// as its own coloured line, since a KML LineString takes a single style. Point marks for the start
// and the flying finish follow.
void writeKml(const std::string& path, const StageModel& stage) {
    // speed bands in km/h, slow blue to fast red (KML colours are aabbggrr)
    struct Band {
        // Exclusive upper limit in km/h: exactly 60 belongs to the second band.
        double upTo;
        const char* colour;
        const char* label;
    };
    // The limits must rise, because bandOf takes the first one above the speed. The huge last
    // limit is what stops its loop, so it has to stay last.
    static const Band kBands[] = {{60, "ffff0000", "below 60 km/h"},
                                  {90, "ffffaa00", "60-90 km/h"},
                                  {120, "ff00cc00", "90-120 km/h"},
                                  {150, "ff00ccff", "120-150 km/h"},
                                  {1e9, "ff0000ff", "150 km/h and more"}};
    // Takes metres a second and gives an index into kBands: 20 m/s is 72 km/h, which is not below
    // 60 but is below 90, so the result is 1.
    auto bandOf = [](double ms) {
        int b = 0;
        while (ms * 3.6 >= kBands[b].upTo) ++b;
        return b;
    };
    // KML wants longitude before latitude, the reverse of the usual spoken order. Six decimals of
    // a degree keep the position to about a tenth of a metre.
    auto coord = [&](int i) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.6f,%.6f,%.1f", stage.longitudeAt(i), stage.latitudeAt(i),
                      stage.road().altitudeAt(i));
        return std::string(buf);
    };
    std::vector<std::string> lines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<kml xmlns=\"http://www.opengis.net/kml/2.2\">",
        "  <Document>", "    <name>" + stage.plan().name + "</name>",
        "    <description>Estimated speed of a WRC, coloured by speed band</description>"};
    // The count must match kBands, and the ids written here are the ones the placemarks refer to
    // as #speed0 to #speed4.
    for (int b = 0; b < 5; ++b) {
        lines.push_back("    <Style id=\"speed" + std::to_string(b) + "\">");
        lines.push_back("      <LineStyle><color>" + std::string(kBands[b].colour) +
                        "</color><width>5</width></LineStyle>");
        lines.push_back("    </Style>");
    }
    const int n = stage.recordCount();
    int i = 0;
    // Each pass writes records i to j and goes on from j. With ten records, 0 to 3 in one band and
    // 4 to 9 in another, the pieces are 0 to 4 and 4 to 9. Since j ends at least one above i, the
    // loop always moves on; a last record alone in its band only closes the piece before it.
    while (i < n - 1) {
        int band = bandOf(stage.topCar().speedAt(i));
        int j = i;
        while (j + 1 < n && bandOf(stage.topCar().speedAt(j + 1)) == band) ++j;
        // Without the shared point a gap of one record would show at every change of colour.
        j = std::min(j + 1, n - 1);  // share the end point with the next piece
        lines.push_back("    <Placemark>");
        lines.push_back("      <name>" + std::string(kBands[band].label) + "</name>");
        lines.push_back("      <styleUrl>#speed" + std::to_string(band) + "</styleUrl>");
        lines.push_back("      <LineString>");
        lines.push_back("        <tessellate>1</tessellate>");
        // The line is draped on the terrain, so viewers ignore the altitudes that coord writes for
        // it.
        lines.push_back("        <altitudeMode>clampToGround</altitudeMode>");
        std::string coords = "        <coordinates>";
        // Every fifth record is enough for the shape, and the end point is added separately so
        // that pieces still meet: 0 to 12 gives 0, 5, 10 and 12. As k stays below j, the end is
        // not written twice.
        for (int k = i; k < j; k += 5) coords += coord(k) + " ";
        coords += coord(j);
        lines.push_back(coords + "</coordinates>");
        lines.push_back("      </LineString>");
        lines.push_back("    </Placemark>");
        i = j;
    }
    // Subtracting tripAtSOM turns the trips back into road coordinates, which is what coord
    // expects.
    for (const auto& [name, u] :
         {std::pair<std::string, int>{"Start", stage.tripAtStartOfStage() - stage.plan().tripAtSOM},
          std::pair<std::string, int>{"Flying finish", stage.tripAtFF() - stage.plan().tripAtSOM}}) {
        lines.push_back("    <Placemark>");
        lines.push_back("      <name>" + name + "</name>");
        // The finish lies finishBeforeEnd metres before the last record, so a road shorter than
        // that would give a negative coordinate; it is held at the first record instead.
        lines.push_back("      <Point><coordinates>" + coord(std::max(0, u)) + "</coordinates></Point>");
        lines.push_back("    </Placemark>");
    }
    lines.push_back("  </Document>");
    lines.push_back("</kml>");
    writeLines(path, lines);
}

// Writes one of two texts: a short note on its origin for a stage made from a GPS log, or the
// figures of the road and the estimated time for the others.
void writeDescription(const std::string& path, const StageModel& stage) {
    const StagePlan& plan = stage.plan();
    int corners = static_cast<int>(stage.road().corners().size());
    // Severity 0 marks a hairpin; these are counted among the corners as well, not beside them.
    int hairpins =
        static_cast<int>(std::count_if(stage.road().corners().begin(), stage.road().corners().end(),
                                       [](const Corner& c) { return c.severity == 0; }));
    char length[32];
    // Taken from trips in metres, so it is in kilometres even on a stage shown in miles. A start
    // at trip 50 and a finish at 2500 give 2.45.
    std::snprintf(length, sizeof length, "%.2f", (stage.tripAtFF() - stage.tripAtStartOfStage()) / 1000.0);
    // Time between the two flags, not over the whole road: the run goes on past the flying finish
    // to the last record, and that part is left out.
    double wrcSeconds = stage.topCar().timeAt(stage.tripAtFF() - plan.tripAtSOM) -
                        stage.topCar().timeAt(stage.tripAtStartOfStage() - plan.tripAtSOM);
    char wrc[32];
    std::snprintf(wrc, sizeof wrc, "%d:%04.1f", static_cast<int>(wrcSeconds) / 60,
                  std::fmod(wrcSeconds, 60.0));
    // Leaving early also keeps such a stage clear of the video-only hint below, because demoPlan
    // sets measuredData to false for it too. The file names quoted here must agree with
    // videoFileOf and with the log's name in writeStageFiles.
    if (plan.gpsLog) {
        writeLines(
            path,
            {plan.name, "Made from a GPS log: " + plan.base + ".gpx, a fix a second with a receiver's noise",
             "Gravel, forest road",
             "Made with Tools, Insert new video with GPS log, or: ralvio --import " + plan.base + ".mp4 " +
                 plan.base + ".gpx"});
        return;
    }
    std::vector<std::string> lines = {
        plan.name,
        std::string("Length start to flying finish: ") + length + " km",
        std::to_string(corners) + " corners, " + std::to_string(hairpins) + " hairpins, " +
            std::to_string(stage.road().crests().size()) + " crests",
        std::string(plan.tarmac ? "Tarmac" : "Gravel") + ", forest road",
        std::string("Estimated WRC time: ") + wrc,
        plan.unitFactor == 1.0 ? "Distances in metres" : "Distances in miles/1000"};
    if (!plan.measuredData)
        lines.push_back("Video only: import its measured data with Tools, Insert new video.");
    writeLines(path, lines);
}

// Only the stage list follows the plan. The sentences about SS1, SS2 and SS3 are fixed text, so a
// change to those stages in demoPlan has to be carried over here by hand.
void writeReadMe(const std::string& path, const std::vector<std::string>& stageNames) {
    std::vector<std::string> lines = {std::string(kEventName) + " - demo event",
                                      "",
                                      "This event was generated by demo-event: roads, videos, measured data,",
                                      "pace notes, road books, maps and sounds are all made up.",
                                      "",
                                      "Stages:"};
    for (const std::string& name : stageNames) lines.push_back("  " + name);
    // Each string becomes one line of the file and nothing wraps it later, so the line breaks are
    // set by hand and long sentences run over several strings.
    lines.insert(lines.end(),
                 {"",
                  "SS1 has every companion file, a second camera and a saved map alignment.",
                  "SS2 shows distances in miles/1000.",
                  "SS3 has a video only; the raw data of the same run lies in the folders",
                  "Kadex3 and Rumi, waiting for the import.",
                  "",
                  "Press Play, jump along the stage with the buttons, try WRC pace,",
                  "and switch and reset the trips of the trip meter.",
                  "",
                  "Videos play through libmpv, which decodes MPEG-1/2, MPEG-4 (Xvid, DivX)",
                  "and H.264 itself: no codec needs installing, whatever the first start says.",
                  "(Settings, Install codec for video opens the installer",
                  "Xvid-1.2.2-07062009.exe of the event folder, if there is one, and ends Ralvio.)",
                  "",
                  "When the data runs ahead of or behind the picture: Tools, Sync data to",
                  "video. Pause at a place you recognise and move the bar under Set offset",
                  "and Linearize until the trip meter and the road ahead match the picture",
                  "(right: the data later, left: earlier); Set offset stores it. Further down",
                  "the stage, where it has drifted off again, match it once more and press",
                  "Linearize: the first place keeps its time and the drift is spread along",
                  "the stage. On a long stage mark several places instead (match, then",
                  "Ctrl+M, Mark sync point) and choose Fit sync to marks: it shows what is",
                  "left at each mark before it writes anything. Reset sync goes back to",
                  "the recorded times."});
    // Help for the reader of the event folder; the two leading spaces mark a menu item and the
    // four-space lines continue it.
    lines.insert(lines.end(),
                 {
                     "",
                     "Setting up a stage (Tools menu; each works on the stage chosen in the list)",
                     "  Edit name of event, Edit name of stage: the names in the window's title",
                     "    and in the stage list.",
                     "  Pos for start of data, Pos for start of SS, Pos for Flying finish: where",
                     "    the measured data begins, where the stage starts and where it ends, in",
                     "    metres, or in miles/1000 on a stage shown in miles. The item shows the",
                     "    value it holds. The start flag shows when you go to the start of the",
                     "    stage, the chequered flag when the car passes the flying finish.",
                     "  Hide Start flag, Hide FF flag: tick to play through without that flag.",
                     "  Set dx: for data that runs long or short against the road. Give the",
                     "    distance the measuring car's trip showed over 10000 m of road (your",
                     "    calibration) and a scale factor; dx = 10000 / calibration x scale, the",
                     "    metres between two records. 10000 and 1 give 1.",
                     "  Set % of lower part of video to hide: cuts the bonnet or dashboard off",
                     "    the bottom of the picture (0 to 90 per cent).",
                     "  Insert new description: starts a description for a stage that has none.",
                     "  A click on the description (or on this text) opens it in an editor; the",
                     "    button on the left, Save description, asks whether to save it.",
                     "  Edit stage definition file: the whole list of stages (Stages.def) as text,",
                     "    for what the items above do not offer; Save stage def writes it and",
                     "    the stage list shows the new list at once.",
                     "  Delete all search paths from stage definition file: keeps only the file",
                     "    name of each stage's video, for an event copied to another computer;",
                     "    the videos are then looked for in the event folder. A video that is",
                     "    found only where its path points keeps its path.",
                     "  Every change is written to Stages.def at once. A file Stages.bak left in",
                     "    the event folder means an earlier save was cut short: check Stages.def,",
                     "    then delete Stages.bak; until then nothing is saved.",
                 });
    writeLines(path, lines);
}

void writeAscToAns(const std::string& path) {
    writeLines(path, ascToAnsLines());
}

}  // namespace demo
