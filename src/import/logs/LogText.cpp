/*
 * Builds the pieces of text that the log readers join into messages and notes. Nothing here reads
 * the log itself; NoteList alone keeps state, a count that decides which notes are stored.
 */
#include "import/logs/LogText.h"

#include <QIODevice>
#include <cstdio>

namespace ralvio::Import {

std::string quotedPath(const std::string& path) {
    return "\"" + path + "\"";
}

std::string placeText(const Track& track, int64_t origin) {
    return quotedPath(track.file) + " " + originText(track, origin);
}

std::string originText(const Track& track, int64_t origin) {
    return (track.originKind == OriginKind::Line ? "line " : "point ") + std::to_string(origin);
}

std::string excerpt(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    const bool cut = text.size() > limit;
    for (char c : text.substr(0, limit)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u < 0x7F) ? c : '?';
    }
    out += cut ? "...\"" : "\"";
    return out;
}

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string readFailureText(const std::string& path, const QIODevice& device) {
    return "Cannot read file " + quotedPath(path) + ": " + device.errorString().toStdString();
}

std::string tooManyPoints(const std::string& place, std::size_t cap) {
    return place + ": more than " + std::to_string(cap) +
           " points, more than the log of one stage holds; cut the log to the stage";
}

void NoteList::add(Track& track, std::string text) {
    // The count also goes up for notes that are not stored, as finish() needs the total: with 10
    // kept and 13 added, it writes "and 3 more".
    if (count_++ < kept_) track.notes.push_back(std::move(text));
}

void NoteList::finish(Track& track) const {
    // Call it once, after the last add(); each further call would append the line again.
    if (count_ > kept_) track.notes.push_back("and " + std::to_string(count_ - kept_) + " more " + rest_);
}

}  // namespace ralvio::Import
