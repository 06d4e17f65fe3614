/*
 * Reads text sources, checks them against the manifest and turns them into named byte buffers, one
 * per output file. A string run starts from the language list: its codes decide which tables are
 * read, and the tables are loaded before the first is compiled so that an error can point to
 * another language's definition. Each value is then checked directly or, when it is an include
 * directive, through the file it names. Problems go to the shared Diagnostics object and work
 * mostly continues past them, so a filled map does not prove success. Resolution files take a
 * shorter path through the same table reader.
 */
#include "StringCompiler.h"

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>

#include "Records.h"
#include "SourceError.h"
#include "TableSource.h"
#include "TextRules.h"
#include "Utf.h"

namespace sbtools {
namespace {

constexpr const char* kTablePrefix = "res_";
constexpr const char* kRecordSuffix = ".dat";
constexpr const char* kSourceSuffix = ".txt";
constexpr const char* kPathKey = "PATH";

// Accepts one or more letters a to z, so "en" passes while "EN", "pt-br" and an empty code fail.
// The code becomes part of a source path and of an output name.
bool isLanguageCode(const std::string& code) {
  if (code.empty()) return false;
  for (char c : code) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// Turns the exceptions of reading and parsing into diagnostics, so a caller sees just a missing
// value and can go on with the next file. SourceError is caught first to keep its file and line;
// for other runtime errors there is only the message.
std::optional<TableSource> readTable(const std::string& path, bool multiLine,
                                     Diagnostics& diagnostics) {
  try {
    return parseTableSource(readSourceText(path), multiLine);
  } catch (const SourceError& e) {
    diagnostics.error(e.file(), e.line(), e.message());
  } catch (const std::runtime_error& e) {
    diagnostics.error(e.what());
  }
  return std::nullopt;
}

// Keeps references to the sources, the manifest and the diagnostics, so these must outlive it.
// run() moves output_ out, which makes an object good for one run.
class StringCompiler {
 public:
  StringCompiler(const StringSources& sources, const Manifest& manifest, Diagnostics& diagnostics)
      : sources_(sources), manifest_(manifest), diagnostics_(diagnostics) {}

  std::map<std::string, std::vector<uint8_t>> run() {
    auto list = readTable(sources_.languageList, false, diagnostics_);
    if (!list) return {};
    const std::vector<std::string> codes = readLanguageList(*list);
    std::vector<std::pair<std::string, TableSource>> tables;
    for (const std::string& code : codes) {
      const std::string path = sources_.tableFolder + "/" + code + kSourceSuffix;
      if (!std::filesystem::exists(path)) {
        // The codes entry exists here, because readLanguageList returns codes only after finding
        // it, so the result of find needs no null check.
        diagnostics_.error(list->file, list->find(manifest_.codesKey)->line,
                           "language " + code + " has no table " + path);
        continue;
      }
      if (auto table = readTable(path, true, diagnostics_)) {
        tables.emplace_back(code, std::move(*table));
      }
    }
    // The whole vector goes along with each table for the hints on missing keys. It no longer
    // changes at this point, so pointers to entries taken while compiling stay valid.
    for (const auto& [code, table] : tables) compileTable(code, table, tables);
    return std::move(output_);
  }

 private:
  // Returns the codes in listed order, or nothing once the diagnostics have failed, which ends the
  // run before a table is opened. failed() is asked of the shared object, so errors recorded
  // before this call count too.
  std::vector<std::string> readLanguageList(const TableSource& list) {
    const TableEntry* names = list.find(manifest_.namesKey);
    const TableEntry* codes = list.find(manifest_.codesKey);
    for (const TableEntry& entry : list.entries) {
      if (entry.key != manifest_.namesKey && entry.key != manifest_.codesKey) {
        diagnostics_.error(
            list.file, entry.line,
            "the language list holds only " + manifest_.namesKey + " and " + manifest_.codesKey);
      }
    }
    if (!names || !codes) {
      diagnostics_.error(
          list.file, 1,
          "the language list needs " + manifest_.namesKey + " and " + manifest_.codesKey);
      return {};
    }
    const std::vector<std::string> nameList = splitList(names->value);
    const std::vector<std::string> codeList = splitList(codes->value);
    if (nameList.size() != codeList.size()) {
      diagnostics_.error(list.file, codes->line,
                         manifest_.namesKey + " lists " + std::to_string(nameList.size()) +
                             " languages but " + manifest_.codesKey + " " +
                             std::to_string(codeList.size()));
    }
    for (const std::string& name : nameList) {
      if (name.empty() || name.find('<') != std::string::npos) {
        diagnostics_.error(list.file, names->line, "language names are plain, non-empty texts");
      }
    }
    // Holds the well-formed codes, once each, so a malformed code is reported here and not again
    // as unknown to the manifest. The two loops below compare both ways: with en and de in the
    // manifest and en and fr in the list, de is missing and fr is unknown.
    std::set<std::string> seen;
    for (const std::string& code : codeList) {
      if (!isLanguageCode(code)) {
        diagnostics_.error(list.file, codes->line, "language code \"" + code + "\" is not a-z");
      } else if (!seen.insert(code).second) {
        diagnostics_.error(list.file, codes->line, "language code " + code + " is listed twice");
      }
    }
    for (const std::string& wanted : manifest_.languages) {
      if (!seen.contains(wanted)) {
        diagnostics_.error(list.file, codes->line,
                           "the manifest's language " + wanted + " is missing");
      }
    }
    for (const std::string& code : seen) {
      bool known = false;
      for (const std::string& wanted : manifest_.languages) known = known || wanted == code;
      if (!known)
        diagnostics_.error(list.file, codes->line, "language " + code + " is not in the manifest");
    }
    // Stored before failure is tested, so the output can hold the language list although no codes
    // are returned.
    writeRecords(manifest_.languageList, list, {names, codes});
    return diagnostics_.failed() ? std::vector<std::string>() : codeList;
  }

  // Checks both directions: entries unknown to the manifest are reported and left out of the
  // output, then manifest keys absent from the table are reported. Records keep the order of the
  // source, not that of the manifest.
  void compileTable(const std::string& code, const TableSource& table,
                    const std::vector<std::pair<std::string, TableSource>>& tables) {
    std::vector<const TableEntry*> entries;
    for (const TableEntry& entry : table.entries) {
      const ManifestKey* key = manifest_.findKey(entry.key);
      if (!key) {
        diagnostics_.error(table.file, entry.line, "key " + entry.key + " is not in the manifest");
        continue;
      }
      checkValue(table, entry, *key);
      entries.push_back(&entry);
    }
    for (const ManifestKey& key : manifest_.keys) {
      if (!table.find(key.name)) {
        const int end = table.entries.empty() ? 1 : table.entries.back().line;
        diagnostics_.error(table.file, end,
                           "key " + key.name + " is missing (" + whereDefined(key, tables) + ")");
      }
    }
    writeRecords(kTablePrefix + code + kRecordSuffix, table, entries);
  }

  // includeTarget has three outcomes: no value for ordinary text, a value with a problem for a bad
  // directive, and a value without one for a usable name. The problem must be tested before the
  // name is used, because its absence guarantees the ".dat" ending that compileInclude cuts off.
  void checkValue(const TableSource& table, const TableEntry& entry, const ManifestKey& key) {
    std::string problem;
    const auto include = includeTarget(entry.value, problem);
    if (!include) {
      for (const TextProblem& p : textProblems(entry.value, key, objectsFor(manifest_, key))) {
        diagnostics_.error(table.file, lineOfOffset(entry, p.offset), entry.key + ": " + p.message);
      }
      return;
    }
    if (!problem.empty()) {
      diagnostics_.error(table.file, entry.line, problem);
      return;
    }
    compileInclude(table, entry, key, *include);
  }

  // Checks the included file as if its joined lines were the key's value, then stores it under its
  // own name. A file shared by several keys or languages is checked again for each, because the
  // rules depend on the key, and its output entry is simply replaced.
  void compileInclude(const TableSource& table, const TableEntry& entry, const ManifestKey& key,
                      const std::string& name) {
    // For "menu.dat" the stem is "menu", and the source is "menu.txt" in the include folder.
    const std::string stem =
        name.substr(0, name.size() - std::char_traits<char>::length(kRecordSuffix));
    const std::string path = sources_.includeFolder + "/" + stem + kSourceSuffix;
    // output_ is keyed by name, so an include called "res_en.dat" would share its slot with a
    // language table. Such names are refused even if a source file exists.
    if (name == manifest_.languageList || name.starts_with(kTablePrefix) ||
        !std::filesystem::exists(path)) {
      diagnostics_.error(table.file, entry.line,
                         "#INCLUDE " + name + " is no record file of the game's texts (" + path +
                             " is missing or the name is taken)");
      return;
    }
    SourceText text;
    try {
      text = readSourceText(path);
    } catch (const SourceError& e) {
      diagnostics_.error(e.file(), e.line(), e.message());
      return;
    }
    std::vector<std::string> records;
    for (const SourceLine& line : text.lines) records.push_back(line.text);
    const std::string joined = joinIncluded(records);
    for (const TextProblem& p : textProblems(joined, key, objectsFor(manifest_, key))) {
      int line = 1;
      for (size_t i = 0; i < p.offset; ++i) line += joined[i] == '\n' ? 1 : 0;
      diagnostics_.error(path, line, entry.key + ": " + p.message);
    }
    std::vector<uint8_t> bytes;
    const int tooLong = encodeRecords(records, bytes);
    // A non-negative result is the index of the record that is too long, which selects the source
    // line to name.
    if (tooLong >= 0) {
      diagnostics_.error(path, text.lines[static_cast<size_t>(tooLong)].number,
                         "line longer than a record's 65535 bytes");
    }
    output_[name] = std::move(bytes);
  }

  // Writes one KEY=value record per entry; an include directive stays in the record as written.
  // The index from encodeRecords counts the lines pushed, so it fits entries only while no pointer
  // is null, and both callers pass non-null pointers.
  void writeRecords(const std::string& name, const TableSource& table,
                    const std::vector<const TableEntry*>& entries) {
    std::vector<std::string> lines;
    for (const TableEntry* entry : entries) {
      if (entry) lines.push_back(entry->key + "=" + entry->value);
    }
    std::vector<uint8_t> bytes;
    const int tooLong = encodeRecords(lines, bytes);
    if (tooLong >= 0) {
      diagnostics_.error(table.file, entries[static_cast<size_t>(tooLong)]->line,
                         "record longer than 65535 bytes of modified UTF-8");
    }
    output_[name] = std::move(bytes);
  }

  // Where another language defines a key, or else where the manifest lists it.
  std::string whereDefined(const ManifestKey& key,
                           const std::vector<std::pair<std::string, TableSource>>& tables) const {
    // The table that lacks the key is in this list too but cannot match, so a hit belongs to
    // another language. The first one in list order is named.
    for (const auto& [code, other] : tables) {
      if (const TableEntry* entry = other.find(key.name)) {
        return other.file + ":" + std::to_string(entry->line) + " defines it";
      }
    }
    return manifest_.file + ":" + std::to_string(key.line) + " lists it";
  }

  const StringSources& sources_;
  const Manifest& manifest_;
  Diagnostics& diagnostics_;
  std::map<std::string, std::vector<uint8_t>> output_;
};

}  // namespace

std::map<std::string, std::vector<uint8_t>> compileStrings(const StringSources& sources,
                                                           const Manifest& manifest,
                                                           Diagnostics& diagnostics) {
  return StringCompiler(sources, manifest, diagnostics).run();
}

// Stops at the first bad folder. Emptiness is tested first because front() needs a character. A
// single dot fails the character test anyway; the earlier test for ".." gives the more fitting
// message. "240/img" passes and "/img" does not.
std::string pathListProblem(const std::string& value) {
  for (const std::string& folder : splitList(value)) {
    if (folder.empty()) return "PATH holds an empty folder";
    if (folder.front() == '/' || folder.find("..") != std::string::npos) {
      return "PATH folders are relative to the archive root: \"" + folder + "\"";
    }
    for (char c : folder) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '/';
      if (!ok)
        return "PATH folder \"" + folder + "\" holds characters other than A-Z a-z 0-9 _ - /";
    }
  }
  return {};
}

// The output name comes from the stem of the path: "240x320.txt" gives "240x320.dat". Two sources
// with the same stem share that entry, and the later one replaces the earlier.
std::map<std::string, std::vector<uint8_t>> compileResolutions(
    const std::vector<std::string>& sources, const Manifest& manifest, Diagnostics& diagnostics) {
  std::map<std::string, std::vector<uint8_t>> output;
  std::set<std::string> seen;
  for (const std::string& path : sources) {
    const std::string stem = std::filesystem::path(path).stem().string();
    if (!manifest.findResolution(stem)) {
      diagnostics.error(path, 1, "resolution " + stem + " is not in the manifest");
      continue;
    }
    // Marked before the file is read, so a source that fails to parse is not also reported at the
    // end as having no source.
    seen.insert(stem);
    auto table = readTable(path, false, diagnostics);
    if (!table) continue;
    std::vector<std::string> lines;
    for (const TableEntry& entry : table->entries) {
      const std::string line = entry.key + "=" + entry.value;
      if (!isAscii(line)) {
        diagnostics.error(path, entry.line,
                          "resolution files are ASCII (read one byte a character)");
        continue;
      }
      if (entry.key != kPathKey) {
        diagnostics.error(path, entry.line, "resolution files hold only PATH");
        continue;
      }
      const std::string problem = pathListProblem(entry.value);
      if (!problem.empty()) diagnostics.error(path, entry.line, problem);
      lines.push_back(line);
    }
    // Asks the parsed table and not the collected lines, so a PATH entry dropped for non-ASCII
    // characters is not reported as lacking as well.
    if (!table->find(kPathKey)) diagnostics.error(path, 1, "resolution file lacks PATH");
    output[stem + kRecordSuffix] = encodeByteLines(lines);
  }
  for (const ScreenLayout& layout : manifest.resolutions) {
    if (!seen.contains(layout.name)) {
      diagnostics.error(manifest.file, 1, "resolution " + layout.name + " has no source");
    }
  }
  return output;
}

}  // namespace sbtools
