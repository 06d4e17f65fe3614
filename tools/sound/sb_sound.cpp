// Synthesises the game's sounds and music into a staging folder:
//   sb_sound --out DIR
// writes DIR/snd/<name>.wav (effects) and DIR/snd/<name>.mod (tunes), after checking the set
// against the sound memory budget.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "SoundSet.h"

namespace {

// Builds the whole sound set in memory, checks it against the memory budget and only then starts
// writing, so a set with problems leaves no file behind. run() gives the exit code, and whatever
// it throws becomes one line on stderr and exit code 1 in main().
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

int run(int argc, char** argv) {
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // A last --out without a value fails this test too and ends in the usage error.
    if (word == "--out" && i + 1 < argc)
      outDir = argv[++i];
    else
      throw std::runtime_error("usage: sb_sound --out DIR");
  }
  if (outDir.empty()) throw std::runtime_error("usage: sb_sound --out DIR");
  const std::vector<sbsound::SoundFile> set = sbsound::makeSoundSet();
  const std::vector<std::string> problems = sbsound::budgetProblems(set);
  // All problems are printed before giving up, so one run shows the whole list.
  for (const std::string& problem : problems) std::cerr << "sb_sound: error: " << problem << '\n';
  if (!problems.empty()) return 1;
  for (const sbsound::SoundFile& file : set) {
    writeFile(std::filesystem::path(outDir) / file.fileName(), file.bytes);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "sb_sound: " << e.what() << '\n';
  }
  return 1;
}
