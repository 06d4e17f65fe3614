// Checks a built game.dat against the manifest of everything the game looks up:
//   sb_check --manifest M [--require-media | --require KIND,...] [--sevenzip 7zz] game.dat
// Prints what is pending (pictures, fonts and sounds not made yet), every error, and a summary;
// exits with 1 when anything is wrong. --require-media makes every kind of media required,
// --require only the kinds named (image, image-set, font, sound).
#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "ArchiveContents.h"
#include "Diagnostics.h"
#include "GameDataCheck.h"
#include "Manifest.h"
#include "Records.h"
#include "SourceError.h"

namespace {

using namespace sbtools;

// The stream comes from popen, so it must be closed with pclose, which also waits for the child
// process; the exit status is not looked at.
struct PipeCloser {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

// Wraps the text in single quotes, where the shell leaves every character as it is. A quote inside
// has to end the quoted part, stand escaped and open a new one: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// popen hands the command to a shell, so both paths are quoted. The program's own error output is
// dropped; only its listing comes back, as one string.
std::string listWithSevenZip(const std::string& sevenZip, const std::string& archive) {
  const std::string command =
      shellQuoted(sevenZip) + " l -slt " + shellQuoted(archive) + " 2>/dev/null";
  std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) throw std::runtime_error("cannot run " + sevenZip);
  std::string output;
  std::array<char, 4096> buffer{};
  size_t got = 0;
  // fread may fill only part of the buffer, so just the bytes it reports are appended; 0 ends the
  // loop.
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    output.append(buffer.data(), got);
  return output;
}

// Words named twice merge in the set; one unknown word rejects the whole list.
std::set<MediaKind> parseKinds(const std::string& list) {
  std::set<MediaKind> kinds;
  for (const std::string& word : splitList(list, ',')) {
    if (word == "image")
      kinds.insert(MediaKind::kImage);
    else if (word == "image-set")
      kinds.insert(MediaKind::kImageSet);
    else if (word == "font")
      kinds.insert(MediaKind::kFont);
    else if (word == "sound")
      kinds.insert(MediaKind::kSound);
    else
      throw std::runtime_error("unknown kind of media \"" + word + "\"");
  }
  return kinds;
}

int run(int argc, char** argv) {
  std::string manifestPath, archivePath, sevenZip;
  CheckOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // An option with a value matches only when another word follows it. A trailing --manifest
    // therefore falls through to the last branch and is reported as unknown.
    if (word == "--manifest" && i + 1 < argc)
      manifestPath = argv[++i];
    else if (word == "--sevenzip" && i + 1 < argc)
      sevenZip = argv[++i];
    else if (word == "--require-media")
      options.requireMedia = true;
    else if (word == "--require" && i + 1 < argc)
      options.requiredKinds = parseKinds(argv[++i]);
    else if (!word.starts_with("--"))
      archivePath = word;
    else
      throw std::runtime_error("unknown option " + word);
  }
  if (manifestPath.empty() || archivePath.empty()) {
    throw std::runtime_error(
        "usage: sb_check --manifest M [--require-media | --require KIND,...] [--sevenzip 7zz] "
        "game.dat");
  }
  const Manifest manifest = loadManifest(manifestPath);
  Diagnostics diagnostics;
  checkGameData(readArchive(archivePath), manifest, options, diagnostics);
  // The packing check adds to the same diagnostics, so its errors count towards the verdict and
  // exit code below.
  if (!sevenZip.empty()) checkPacking(listWithSevenZip(sevenZip, archivePath), diagnostics);
  diagnostics.print(std::cerr, std::cout);
  std::cout << archivePath << ": " << (diagnostics.failed() ? "FAILED" : "ok") << '\n';
  return diagnostics.failed() ? 1 : 0;
}

}  // namespace

// Both handlers fall through to the final return, so a run that could not finish exits with 1 just
// like a failed check. A SourceError is printed with its file and line, other exceptions with the
// tool's name.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const SourceError& e) {
    std::cerr << e.file() << ":" << e.line() << ": error: " << e.message() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "sb_check: " << e.what() << '\n';
  }
  return 1;
}
