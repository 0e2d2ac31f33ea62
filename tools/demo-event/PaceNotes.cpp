/*
 * Turns a stage's corners and crests into word chains, times them, and flattens them into records.
 * paceNotes() first builds the chains by kind (start, corners, crests, finish) and sorts them by
 * place. It then walks them backwards to find when each must be called, which needs the sorted
 * order because a chain's call time depends on the one after it. noteRecords() takes that result
 * and writes one record per word.
 */
#include "PaceNotes.h"

#include <algorithm>
#include <cmath>

#include "Vocabulary.h"

namespace demo {
namespace {

constexpr double kCallLeadS = 1.5;  // an uncrowded call starts this long before its place
constexpr double kWordS = 1.0;      // time to speak one word

std::string cornerWord(const Corner& c) {
    std::string side = c.direction > 0 ? "left" : "right";
    return c.severity == 0 ? "hairpin " + side : std::to_string(c.severity) + " " + side;
}

// The largest distance word not longer than the straight.
std::string distanceWord(double metres) {
    // Must stay in descending order, since the first entry that fits wins: 120 m gives "100".
    // Below 30 m the result is empty and callers add no distance word.
    static const std::pair<int, const char*> kWords[] = {
        {500, "900500"}, {400, "900400"}, {300, "300"}, {250, "250"}, {200, "200"},
        {150, "150"},    {100, "100"},    {70, "70"},   {50, "50"},   {30, "30"}};
    for (const auto& [d, w] : kWords)
        if (metres >= d) return w;
    return "";
}

}  // namespace

std::string NoteChain::printed() const {
    std::string text;
    for (const NoteWord& w : words) {
        if (!isCalled(w.code) && w.code != kCodeSilent) continue;
        std::string word = w.word;
        // The two longest distances carry 900000 on top of the metres, so "900500" prints as 500.
        if (w.code == kCodeDistance && std::stoi(word) >= 900000)
            word = std::to_string(std::stoi(word) - 900000);
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

std::vector<NoteChain> paceNotes(const StageModel& stage) {
    const Road& road = stage.road();
    const std::vector<Corner>& corners = road.corners();
    std::vector<NoteChain> chains;

    // From the start to the first corner.
    NoteChain start;
    start.u = 0;
    start.words.push_back({kCodeHidden, "#" + stage.plan().base});
    if (!corners.empty()) {
        std::string d = distanceWord(corners.front().start);
        if (!d.empty()) start.words.push_back({kCodeDistance, d});
    }
    chains.push_back(start);

    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        NoteChain chain;
        chain.u = c.start;
        if (c.severity == 0) {
            chain.words.push_back({kCodeSilent, "!!"});
            chain.words.push_back({kCodeWord, "caution"});
        }
        chain.words.push_back({kCodeCorner, cornerWord(c)});
        if (c.longCorner) chain.words.push_back({kCodeWord, "long"});
        if (c.tightens) chain.words.push_back({kCodeWord, "tightens"});
        if (c.dontCut) chain.words.push_back({kCodeWord, "don't cut"});
        if (i + 1 < corners.size()) {
            double straight = corners[i + 1].start - c.end;
            // Under 20 m the corners are joined with "into". From 20 m up to 30 m neither a join
            // nor a distance is added, because the smallest distance word is 30.
            if (straight < 20.0) {
                chain.words.push_back({kCodeJoin, "into"});
            } else {
                std::string d = distanceWord(straight);
                if (!d.empty()) chain.words.push_back({kCodeDistance, d});
            }
        }
        chains.push_back(chain);
    }
    for (const Crest& crest : road.crests()) {
        NoteChain chain;
        chain.u = crest.at;
        chain.words.push_back({kCodeWord, "crest"});
        chains.push_back(chain);
    }
    NoteChain finish;
    finish.u = stage.tripAtFF() - stage.plan().tripAtSOM;
    finish.words.push_back({kCodeWord, "finish"});
    chains.push_back(finish);
    // Chains were appended by kind, so they are put in road order here. The sort is stable: at an
    // equal place a corner stays ahead of a crest.
    std::stable_sort(chains.begin(), chains.end(),
                     [](const NoteChain& a, const NoteChain& b) { return a.u < b.u; });

    // Call times at WRC pace, from the last chain back: a chain that would run
    // into the next one's call is called earlier, so its lead grows.
    const Run& top = stage.topCar();
    // Later than any real call, so the last chain is limited only by its own lead.
    double nextCall = 1e9;
    for (std::size_t k = chains.size(); k-- > 0;) {
        NoteChain& chain = chains[k];
        int spoken = 0;
        for (const NoteWord& w : chain.words) spoken += isCalled(w.code) ? 1 : 0;
        double at = top.timeAt(chain.u);
        // For a place reached at 60.0 s with three called words and the next call at 60.5 s, the
        // choice is between 58.5 and 57.5. The earlier one wins and the lead becomes 2500 ms.
        double call = std::min(at - kCallLeadS, nextCall - kWordS * spoken);
        call = std::max(0.0, call);
        nextCall = call;
        chain.noteTrip = stage.displayTrip(chain.u);
        chain.wrcCallTrip = stage.displayTrip(top.positionAt(call));
        chain.advanceTimeMs = static_cast<int>(std::lround((at - call) * 1000.0));
        // Numbered from 1 in road order, although the loop runs backwards.
        chain.callGroup = static_cast<int>(k) + 1;
    }
    return chains;
}

std::vector<ralvio::NoteRecord> noteRecords(const std::vector<NoteChain>& chains) {
    std::vector<ralvio::NoteRecord> records;
    for (const NoteChain& chain : chains) {
        for (const NoteWord& w : chain.words) {
            // Words of one chain repeat its trips, lead and callGroup, and the shared callGroup
            // keeps them together once they are separate records.
            ralvio::NoteRecord r;
            r.wrcCallTrip = chain.wrcCallTrip;
            r.noteCode = w.code;
            r.setNoteText(noteTextFor(w.code, w.word));
            r.noteTrip = chain.noteTrip;
            r.callGroup = chain.callGroup;
            r.advanceTimeMs = chain.advanceTimeMs;
            records.push_back(r);
        }
    }
    return records;
}

}  // namespace demo
