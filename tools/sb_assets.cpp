// Compiles the game's data sources into the entries of game.dat:
//   sb_assets levels      --manifest M --out DIR LEVELS.txt
//   sb_assets strings     --manifest M --out DIR --languages LANG.txt --tables DIR --includes DIR
//   sb_assets resolutions --manifest M --out DIR WxH.txt...
// Every malformed source line is reported as "file:line: error: ..."; then nothing is written
// and the exit status is 1.
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataStream.h"
#include "Diagnostics.h"
#include "LevelCompiler.h"
#include "Manifest.h"
#include "SourceError.h"
#include "StringCompiler.h"

namespace {

using namespace sbtools;

// The command line split by form: the first word is the command, each option is stored under its
// name with the leading dashes, and the remaining words keep their order in files.
struct Arguments {
  std::string command;
  std::map<std::string, std::string> options;
  std::vector<std::string> files;

  // Looks an option up by its full name, dashes included, and throws when it is absent, so a
  // command demands only the options it asks for here.
  const std::string& option(const std::string& name) const {
    const auto found = options.find(name);
    if (found == options.end()) throw std::runtime_error("missing option " + name);
    return found->second;
  }
};

Arguments parseArguments(int argc, char** argv) {
  if (argc < 2)
    throw std::runtime_error(
        "usage: sb_assets levels|strings|resolutions --manifest M --out DIR ...");
  Arguments args;
  args.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.starts_with("--")) {
      if (i + 1 >= argc) throw std::runtime_error("option " + word + " needs a value");
      // The next word is taken as the value whatever it looks like, so in "--out --tables" the
      // second word is the folder. A repeated option keeps its last value.
      args.options[word] = argv[++i];
    } else {
      args.files.push_back(word);
    }
  }
  return args;
}

void writeEntries(const std::map<std::string, std::vector<uint8_t>>& entries,
                  const std::string& folder) {
  for (const auto& [name, bytes] : entries) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    // An entry's name may hold folders: "a/b" under "out" needs "out/a" to exist before the file
    // is written.
    std::filesystem::create_directories(path.parent_path());
    writeFileBytes(path.string(), bytes);
  }
}

// Mistakes that stop the work at once are thrown and reach main; those that the compilers collect
// in diagnostics are printed at the end and turn into exit status 1.
int run(const Arguments& args) {
  const Manifest manifest = loadManifest(args.option("--manifest"));
  const std::string out = args.option("--out");
  Diagnostics diagnostics;
  if (args.command == "levels") {
    if (args.files.size() != 1) throw std::runtime_error("levels takes one source file");
    const std::vector<Level> levels =
        compileLevels(readSourceText(args.files[0]), manifest, diagnostics);
    // Tested before the folder is created, so a failed compilation leaves not even an empty folder
    // behind.
    if (!diagnostics.failed()) {
      std::filesystem::create_directories(out);
      writeLevels(levels, out);
    }
  } else if (args.command == "strings") {
    const StringSources sources{args.option("--languages"), args.option("--tables"),
                                args.option("--includes")};
    const auto entries = compileStrings(sources, manifest, diagnostics);
    if (!diagnostics.failed()) writeEntries(entries, out);
  } else if (args.command == "resolutions") {
    const auto entries = compileResolutions(args.files, manifest, diagnostics);
    if (!diagnostics.failed()) writeEntries(entries, out);
  } else {
    throw std::runtime_error("unknown command " + args.command);
  }
  diagnostics.print(std::cerr, std::cout);
  return diagnostics.failed() ? 1 : 0;
}

}  // namespace

// Both handlers fall through to the final return, so a thrown error ends with status 1 just as
// collected errors do.
int main(int argc, char** argv) {
  try {
    return run(parseArguments(argc, argv));
  } catch (const SourceError& e) {
    std::cerr << e.file() << ":" << e.line() << ": error: " << e.message() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "sb_assets: " << e.what() << '\n';
  }
  return 1;
}
