#pragma once
// How far an import has come, for a progress dialog with Cancel or a line a
// tenth on the command line.
#include <functional>

namespace ralvio::Import {

// Called with the part done, 0..1, rising; returning false cancels the import.
using ImportProgress = std::function<bool(double done)>;

// A progress that calls `tenth` once with 1, 2, ... 10 as each tenth is reached
// (every tenth once, even when a report skips over several) and never cancels.
ImportProgress everyTenth(std::function<void(int tenths)> tenth);

}  // namespace ralvio::Import
