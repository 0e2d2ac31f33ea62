// The start-up copy list on any kopiebehov.txt, in a program folder that holds
// two files and a folder that is a link to elsewhere.
// Input: the list's bytes.
// Properties: nothing is written outside the program folder; no temporary
// copy is left behind; existing files are never changed.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzCheck.h"
#include "common/EventFiles.h"
#include "shell/CopyList.h"

using namespace ralvio;
namespace fs = std::filesystem;

namespace {

void writeAll(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fuzz::scratch();
    fuzz::clear(root);
    const fs::path program = root / "program", outside = root / "outside";
    fs::create_directories(program / "sub");
    fs::create_directories(outside);
    writeAll(program / "a.dat", "first");
    writeAll(program / "sub" / "b.dat", "second");
    fs::create_directory_symlink(outside, program / "link");
    fs::create_symlink("/etc/hostname", program / "host");
    writeAll(program / EventFiles::kCopyList, std::string_view(reinterpret_cast<const char*>(data), size));

    int copied = 0;
    CopyList::run(program.string() + "/", &copied);

    FUZZ_CHECK(fs::is_empty(outside));
    FUZZ_CHECK(readAll(program / "a.dat") == "first");
    FUZZ_CHECK(readAll(program / "sub" / "b.dat") == "second");
    // The two sources, the list and whatever was copied: a temporary left
    // behind would be one file more (the list may itself name ".x.tmp").
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(program))
        if (entry.is_regular_file() && !entry.is_symlink()) ++found;
    FUZZ_CHECK(found == 3 + copied);
    return 0;
}
