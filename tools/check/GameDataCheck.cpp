/*
 * Replays the game's lookups on the unpacked entries of an archive and reports what it would miss,
 * misread or never open. Entries are first indexed by name; the levels, language tables,
 * per-resolution media and sounds are then looked up, and each lookup that succeeds marks its
 * entry as reached, so that whatever is left unmarked at the end is reported as well. The language
 * check also collects the codes, names and texts that the media check needs later. Findings go to
 * the Diagnostics and the run goes on where it can. A separate check reads the packer's listing
 * for the packing method.
 */
#include "GameDataCheck.h"

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "DataStream.h"
#include "Level.h"
#include "MediaCheck.h"
#include "Records.h"
#include "ScreenLayout.h"
#include "SourceError.h"
#include "StringCompiler.h"
#include "TextRules.h"
#include "Utf.h"

namespace sbtools {
namespace {

constexpr const char* kLevelSuffix = ".bin";
constexpr const char* kImageSetSuffix = ".bin";
constexpr const char* kTablePrefix = "res_";
constexpr const char* kTableSuffix = ".dat";
constexpr const char* kPathKey = "PATH";
constexpr const char* kImageExtensions[] = {".png", ".jpg"};
constexpr const char* kSoundExtensions[] = {".wav", ".mod"};
constexpr int kFontParts = 6;
constexpr size_t kMaxEntryName = 255;

class GameDataCheck {
 public:
  GameDataCheck(const std::vector<ArchiveEntry>& entries, const Manifest& manifest,
                const CheckOptions& options, Diagnostics& diagnostics)
      : entries_(entries), manifest_(manifest), options_(options), diagnostics_(diagnostics) {}

  // The order matters. The lookups need the index; the resolutions need the language codes and the
  // texts gathered by checkLanguages; and checkUnreached has to come last, because a check run
  // after it would mark its entries too late.
  void run() {
    indexEntries();
    checkLevels();
    const std::vector<std::string> codes = checkLanguages();
    for (const ScreenLayout& layout : manifest_.resolutions) checkResolution(layout, codes);
    checkSounds();
    checkUnreached();
  }

 private:
  // --- entries -------------------------------------------------------------------------------

  void indexEntries() {
    std::map<uint32_t, std::string> byHash;
    for (const ArchiveEntry& entry : entries_) {
      const std::string& name = entry.name;
      // A name that breaks these rules is reported but still indexed, so that the later checks can
      // go on with it.
      if (name.empty() || !isAscii(name) || name.front() == '/' ||
          name.find('\\') != std::string::npos || name.size() > kMaxEntryName) {
        error("entry \"" + name +
              "\": names are ASCII, relative, with / between folders, under 256 characters");
      }
      if (entry.bytes.empty()) error("entry " + name + " holds no data");
      // Different names can share a hash: "Aa" and "BB" do, as 31 * 65 + 97 and 31 * 66 + 66 are
      // both 2112. The same name twice ends up here too.
      const auto [it, fresh] = byHash.emplace(entryNameHash(name), name);
      if (!fresh) {
        error("entries " + it->second + " and " + name +
              " share one name hash: the game always opens the first");
        // The later entry is left out of the index, so lookups do not find it and it is not
        // reported a second time as unreached.
        continue;
      }
      // Points into the caller's vector, which must not change while the check runs.
      byName_[name] = &entry;
    }
  }

  const ArchiveEntry* find(const std::string& name) {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
  }

  // Looks an entry up as the game would and marks it. Use this for a lookup the game itself makes,
  // and find where the mark is not wanted, since a needless mark hides a misplaced entry from
  // checkUnreached.
  const ArchiveEntry* reach(const std::string& name) {
    const ArchiveEntry* entry = find(name);
    if (entry) reached_.insert(name);
    return entry;
  }

  void checkUnreached() {
    for (const auto& [name, entry] : byName_) {
      if (!reached_.contains(name)) {
        error("entry " + name +
              " is not reached by any lookup of the manifest (misplaced or unlisted)");
      }
    }
  }

  void error(const std::string& message) { diagnostics_.error(message); }
  // Handles media that is not there: an error when the options require that kind, otherwise a note
  // and one more in the pending count of the summary.
  void pending(MediaKind kind, const std::string& message) {
    if (options_.required(kind)) {
      error(message + " is missing");
    } else {
      ++pendingCount_;
      diagnostics_.note("pending: " + message);
    }
  }

  // --- levels --------------------------------------------------------------------------------

  void checkLevels() {
    std::vector<Level> levels;
    for (int i = 0; i < kMaxLevels; ++i) {
      const std::string name = std::to_string(i) + kLevelSuffix;
      const ArchiveEntry* entry = reach(name);
      // The first gap ends the list. With 0.bin, 1.bin and 3.bin two levels are read, and 3.bin
      // later shows up as unreached.
      if (!entry) break;
      try {
        levels.push_back(decodeLevel(entry->bytes));
      } catch (const DataError& e) {
        error(name + ": " + e.what());
        // An undecodable level ends the level check: the checks on the sequence and the coverage
        // need the whole list. The level count in the summary then stays 0.
        return;
      }
      describeLevel(name, levels.back());
      for (const LevelProblem& problem : levelProblems(levels.back()))
        error(name + ": " + problem.message);
      // A level is shown at each resolution, so its layout has to fit all of them.
      for (const ScreenLayout& layout : manifest_.resolutions) {
        for (const std::string& problem : layoutProblems(levels.back(), layout)) {
          error(name + ": " + problem);
        }
      }
    }
    for (const SequenceProblem& problem : sequenceProblems(levels)) {
      error(std::to_string(problem.level) + kLevelSuffix + ": " + problem.message);
    }
    checkLevelCoverage(levels);
    levelCount_ = static_cast<int>(levels.size());
  }

  // Writes one line per level for a person to judge the difficulty by. Figures that depend on the
  // rule or goal appear just where they apply: a time bar with target 60000 and gain 500 reads
  // "60000 ms (+500 ms a point)". The estimate of figures is left out when there is no goal to
  // reach.
  void describeLevel(const std::string& name, const Level& level) {
    std::ostringstream line;
    line << "level " << name << ": " << level.width << "x" << level.height << ", "
         << ruleName(level.rule);
    if (level.rule == RemovalRule::kLines) line << " of " << level.lineLength;
    line << ", goal " << goalName(level.goal);
    if (level.goal == GoalType::kPoints) line << " " << level.pointsNeeded;
    if (level.goal == GoalType::kTimeBar) {
      line << " " << level.target << " ms (+" << level.progressGain << " ms a point)";
    }
    line << ", " << level.colours << " colours, " << level.pieces << " a turn";
    if (level.goal != GoalType::kNone) line << ", about " << figuresNeeded(level) << " figures";
    diagnostics_.note(line.str());
  }

  // Looks at the levels together: there must be enough of them, and between them they must use
  // both removal rules, the three goal types and at least one board with holes.
  void checkLevelCoverage(const std::vector<Level>& levels) {
    if (static_cast<int>(levels.size()) < manifest_.minLevels) {
      error("the archive holds " + std::to_string(levels.size()) +
            " levels from 0.bin on; the manifest asks " + std::to_string(manifest_.minLevels));
    }
    std::set<RemovalRule> rules;
    std::set<GoalType> goals;
    bool holes = false;
    for (const Level& level : levels) {
      rules.insert(level.rule);
      goals.insert(level.goal);
      for (uint8_t cell : level.cells) holes = holes || cell == kHoleCell;
    }
    // An empty list has been reported above if the manifest asks for levels; the three messages
    // below would add nothing.
    if (levels.empty()) return;
    // The set sizes are compared with the number of rules and goal types, so a new rule or goal
    // type needs these numbers raised to be covered.
    if (rules.size() < 2) error("the levels do not use both removal rules");
    if (goals.size() < 3) error("the levels do not use every goal type (none, time, points)");
    if (!holes) error("no level has a board with holes");
  }

  // --- texts ---------------------------------------------------------------------------------

  std::optional<std::map<std::string, std::string>> readTable(const std::string& name) {
    // Answers nullopt when the entry is missing or cannot be decoded, with the error already
    // reported, so callers just stop or move on.
    const ArchiveEntry* entry = reach(name);
    if (!entry) {
      error(name + " is missing");
      return std::nullopt;
    }
    std::vector<std::string> lines;
    try {
      lines = decodeRecords(entry->bytes);
    } catch (const DataError& e) {
      error(name + ": " + e.what());
      return std::nullopt;
    }
    std::map<std::string, std::string> table;
    for (const std::string& line : lines) {
      KeyValue kv;
      if (!splitKeyValue(line, kv)) {
        error(name + ": record without \"=\": " + line.substr(0, 40));
        // One bad record does not spoil the table; the others are still read.
        continue;
      }
      if (table.contains(kv.key)) error(name + ": key " + kv.key + " is defined twice");
      // For a key defined twice the later value is the one checked from here on.
      table[kv.key] = kv.value;
    }
    return table;
  }

  // Answers the codes in the order of the list, or nothing when the list cannot be used. In that
  // case no table is opened.
  std::vector<std::string> checkLanguages() {
    const auto list = readTable(manifest_.languageList);
    if (!list) return {};
    const auto names = list->find(manifest_.namesKey);
    const auto codes = list->find(manifest_.codesKey);
    if (names == list->end() || codes == list->end()) {
      error(manifest_.languageList + " lacks " + manifest_.namesKey + " or " + manifest_.codesKey);
      return {};
    }
    const std::vector<std::string> nameList = splitList(names->second);
    // Kept for the media check, which runs after this one.
    languageNames_ = nameList;
    const std::vector<std::string> codeList = splitList(codes->second);
    if (nameList.size() != codeList.size()) {
      error(manifest_.languageList + ": " + manifest_.namesKey + " and " + manifest_.codesKey +
            " list different numbers of languages");
    }
    // Each language the manifest asks for must be listed; further languages in the list are
    // accepted and checked like the rest.
    for (const std::string& wanted : manifest_.languages) {
      bool found = false;
      for (const std::string& code : codeList) found = found || code == wanted;
      if (!found) error(manifest_.languageList + " lacks the language " + wanted);
    }
    // The first language's keys are the measure for the other tables.
    std::set<std::string> keysOfFirst;
    for (size_t i = 0; i < codeList.size(); ++i) {
      const std::string tableName = kTablePrefix + codeList[i] + kTableSuffix;
      const auto table = readTable(tableName);
      if (!table) continue;
      checkTable(tableName, *table);
      std::set<std::string> keys;
      for (const auto& [key, value] : *table) keys.insert(key);
      if (i == 0)
        keysOfFirst = keys;
      else if (keys != keysOfFirst)
        error(tableName + " does not define the same keys as the first language");
    }
    languages_ = codeList.size();
    return codeList;
  }

  // Compares in both directions: each key of the manifest must be in the table with a valid text,
  // and each key of the table must be known to the manifest.
  void checkTable(const std::string& tableName, const std::map<std::string, std::string>& table) {
    for (const ManifestKey& key : manifest_.keys) {
      const auto found = table.find(key.name);
      if (found == table.end()) {
        error(tableName + ": key " + key.name + " is missing");
        continue;
      }
      std::string text = found->second;
      std::string problem;
      // A value may name another entry that holds the real text. Then that entry is reached and
      // its joined records replace the value, so the checks below see the text itself. A value
      // without an include goes to them unchanged.
      if (const auto include = includeTarget(text, problem)) {
        if (!problem.empty()) {
          error(tableName + ": " + key.name + ": " + problem);
          continue;
        }
        const ArchiveEntry* entry = reach(*include);
        if (!entry) {
          error(tableName + ": " + key.name + " includes the missing entry " + *include);
          continue;
        }
        try {
          text = joinIncluded(decodeRecords(entry->bytes));
        } catch (const DataError& e) {
          error(*include + ": " + e.what());
          continue;
        }
      }
      for (char c : text) {
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 and pass for a
        // control character. A tab is refused, a newline is not.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') {
          error(tableName + ": " + key.name + " holds a control character");
          // One message per text is enough.
          break;
        }
      }
      // Keeps a pointer to the manifest's key, so the manifest must outlive this check. Texts
      // whose include failed do not get here.
      shownTexts_.push_back({tableName, &key, text});
      for (const TextProblem& p : textProblems(text, key, objectsFor(manifest_, key))) {
        error(tableName + ": " + key.name + ": " + p.message);
      }
    }
    for (const auto& [key, value] : table) {
      if (!manifest_.findKey(key)) error(tableName + ": key " + key + " is not in the manifest");
    }
  }

  // --- resolutions and media -----------------------------------------------------------------

  std::vector<std::string> readFolders(const ScreenLayout& layout) {
    // Answers the folders of the first PATH line, in the order they are searched. An empty answer
    // means that the resolution cannot be checked.
    const std::string name = layout.name + kTableSuffix;
    const ArchiveEntry* entry = reach(name);
    if (!entry) {
      error(name + " is missing: the game refuses a " + layout.name + " screen");
      return {};
    }
    std::vector<std::string> lines;
    try {
      lines = decodeByteLines(entry->bytes);
    } catch (const DataError& e) {
      error(name + ": " + e.what());
      return {};
    }
    for (const std::string& line : lines) {
      KeyValue kv;
      // Other keys and lines without a key are passed over here.
      if (!splitKeyValue(line, kv) || kv.key != kPathKey) continue;
      const std::string problem = pathListProblem(kv.value);
      if (!problem.empty()) error(name + ": " + problem);
      std::vector<std::string> folders = splitList(kv.value);
      for (std::string& folder : folders) {
        // Names are appended directly to the folder, so "img" has to become "img/" to give
        // "img/menu" and not "imgmenu".
        if (!folder.ends_with("/")) folder += "/";
      }
      return folders;
    }
    error(name + " has no PATH");
    return {};
  }

  // The entry the game finds for a per-resolution resource: the first candidate (the bare name,
  // then each folder) that has one of the extensions. Answers the candidate's folder index (-1
  // for the bare name) or nullopt.
  std::optional<int> lookUp(const std::string& name, const std::vector<std::string>& folders,
                            const std::vector<std::string>& extensions, std::string& found) {
    // With the folder "a/" and the extensions .png and .jpg, the name "menu" is tried as menu.png,
    // menu.jpg, a/menu.png and a/menu.jpg. The search stops at the first hit and marks that one
    // alone, so a second copy further on remains unreached unless another lookup finds it.
    for (int i = -1; i < static_cast<int>(folders.size()); ++i) {
      const std::string candidate = (i < 0 ? "" : folders[static_cast<size_t>(i)]) + name;
      for (const std::string& extension : extensions) {
        if (reach(candidate + extension)) {
          found = candidate + extension;
          return i;
        }
      }
    }
    return std::nullopt;
  }

  // Three outcomes: nothing found goes to pending, a hit in a PATH folder counts as present, and a
  // hit under the bare name is an error, because it would hide the pictures of the single
  // resolutions.
  void requirePerResolution(MediaKind kind, const std::string& what, const std::string& name,
                            const std::vector<std::string>& extensions, const ScreenLayout& layout,
                            const std::vector<std::string>& folders) {
    std::string found;
    const auto where = lookUp(name, folders, extensions, found);
    if (!where) {
      pending(kind, what + " " + name + " (" + layout.name + ")");
    } else if (*where < 0) {
      error(what + " " + found +
            " lies under its bare name, which every resolution tries first; "
            "it belongs under a PATH folder of " +
            layout.name);
    } else {
      ++presentCount_;
    }
  }

  void checkResolution(const ScreenLayout& layout, const std::vector<std::string>& codes) {
    const std::vector<std::string> folders = readFolders(layout);
    // Without folders there is nowhere to search. The reason was reported by readFolders, except
    // when the PATH list itself came out empty.
    if (folders.empty()) return;
    const std::vector<std::string> images(std::begin(kImageExtensions), std::end(kImageExtensions));
    for (const ManifestMedia& media : manifest_.media) {
      switch (media.kind) {
        case MediaKind::kImage:
          // A name with a brace stands for one picture per language, so three codes give three
          // lookups. Other names are looked up once, with an empty code.
          for (const std::string& code :
               media.name.find('{') != std::string::npos ? codes : std::vector<std::string>{""}) {
            requirePerResolution(media.kind, "image", expandCode(media.name, code), images, layout,
                                 folders);
          }
          break;
        case MediaKind::kImageSet:
          // Description and atlas share one name and differ in their extension, so both are looked
          // up and counted separately.
          requirePerResolution(media.kind, "image-set description", media.name, {kImageSetSuffix},
                               layout, folders);
          requirePerResolution(media.kind, "image-set atlas", media.name, images, layout, folders);
          break;
        case MediaKind::kFont:
          checkFont(media.name, layout, folders, images);
          break;
        // Sounds do not depend on the resolution; checkSounds handles them once.
        case MediaKind::kSound:
          break;
      }
    }
    checkMediaOf(layout, folders, codes);
  }

  // What the pictures, image sets and fonts that the lookups found hold.
  void checkMediaOf(const ScreenLayout& layout, const std::vector<std::string>& folders,
                    const std::vector<std::string>& codes) {
    // Lets the content check search as the game does. A hit under the bare name is answered with
    // nullptr, as it has been reported already. The captured references are valid during the call
    // below.
    const MediaFinder finder = [&](const std::string& name,
                                   const std::vector<std::string>& extensions) {
      std::string found;
      const auto where = lookUp(name, folders, extensions, found);
      return where && *where >= 0 ? find(found) : nullptr;
    };
    checkMediaContents({manifest_, layout, finder, codes, languageNames_, shownTexts_},
                       diagnostics_);
  }

  // A font is split into numbered parts, each with a picture and a metrics entry that has no
  // extension, such as menu_0.png and menu_0. Part 0 must be there.
  void checkFont(const std::string& font, const ScreenLayout& layout,
                 const std::vector<std::string>& folders, const std::vector<std::string>& images) {
    for (int part = 0; part < kFontParts; ++part) {
      const std::string name = font + "_" + std::to_string(part);
      if (part == 0) {
        requirePerResolution(MediaKind::kFont, "font image", name, images, layout, folders);
        requirePerResolution(MediaKind::kFont, "font metrics", name, {""}, layout, folders);
        continue;
      }
      std::string found;
      lookUp(name, folders, images, found);  // later parts are optional; mark them reached
      lookUp(name, folders, {""}, found);
    }
  }

  void checkSounds() {
    for (const ManifestMedia& media : manifest_.media) {
      if (media.kind != MediaKind::kSound) continue;
      bool found = false;
      // Stops at the first extension that is found: with both a .wav and a .mod of one name, the
      // .mod stays unmarked and is reported as unreached.
      for (const char* extension : kSoundExtensions) found = found || reach(media.name + extension);
      if (found)
        ++presentCount_;
      else
        pending(MediaKind::kSound, "sound " + media.name + " (.wav or .mod, at the archive root)");
    }
  }

 public:
  // Meaningful after run, which fills the counters. Media counts are per lookup, so a picture
  // needed at three resolutions counts three times.
  std::string summary() const {
    std::ostringstream out;
    out << entries_.size() << " entries, " << levelCount_ << " levels, " << languages_
        << " languages, " << manifest_.resolutions.size() << " resolutions; " << presentCount_
        << " media items present, " << pendingCount_ << " pending";
    return out.str();
  }

 private:
  // The four references are borrowed from the caller and must outlive the object.
  const std::vector<ArchiveEntry>& entries_;
  const Manifest& manifest_;
  const CheckOptions& options_;
  Diagnostics& diagnostics_;
  std::map<std::string, const ArchiveEntry*> byName_;
  // Names found by reach; the index minus this set is what checkUnreached reports.
  std::set<std::string> reached_;
  int levelCount_ = 0;
  // Counts the codes in the list, whether or not their tables could be read.
  size_t languages_ = 0;
  std::vector<std::string> languageNames_;
  std::vector<ShownText> shownTexts_;
  int pendingCount_ = 0;
  int presentCount_ = 0;
};

}  // namespace

// The findings are in the diagnostics when this returns; the summary is added as a note after
// them.
void checkGameData(const std::vector<ArchiveEntry>& entries, const Manifest& manifest,
                   const CheckOptions& options, Diagnostics& diagnostics) {
  GameDataCheck check(entries, manifest, options, diagnostics);
  check.run();
  diagnostics.note(check.summary());
}

namespace {

// "LZMA", "LZMA:96k", "Copy", or several of them (the archive's own line lists every method).
bool readableMethod(const std::string& methods) {
  // Each word must be a known method, so "LZMA2" and "BCJ LZMA" are both refused. An empty list is
  // refused too, since it names no method.
  std::istringstream words(methods);
  std::string method;
  bool any = false;
  while (words >> method) {
    if (method != "Copy" && method != "LZMA" && !method.starts_with("LZMA:")) return false;
    any = true;
  }
  return any;
}

}  // namespace

// Reads the packer's listing of "Key = value" lines. It relies on the order within a block: the
// path comes first, then the attributes, then the method, which is judged with what the earlier
// lines said.
void checkPacking(const std::string& listing, Diagnostics& diagnostics) {
  std::istringstream in(listing);
  std::string line;
  bool solidKnown = false;
  std::string path;
  bool folder = false;
  while (std::getline(in, line)) {
    if (line == "Solid = +")
      diagnostics.error("game.dat is solid: entries must each be packed alone (-ms=off)");
    if (line == "Solid = -") solidKnown = true;
    if (line.starts_with("Path = ")) {
      path = line.substr(7);
      // A new path starts a new block, so the folder mark of the one before must not carry over.
      folder = false;
    }
    if (line.starts_with("Attributes = D")) folder = true;
    // Folders hold no packed data, so their method is not judged.
    if (line.starts_with("Method = ") && !folder) {
      const std::string method = line.substr(9);
      if (!readableMethod(method)) {
        diagnostics.error("entry " + path + " is packed with \"" + method +
                          "\", neither LZMA nor Copy");
      }
    }
  }
  // A listing without the line fails as well, so an empty or unexpected listing does not pass. A
  // solid archive gets this message besides the one above.
  if (!solidKnown) diagnostics.error("the archive listing does not say that game.dat is non-solid");
}

}  // namespace sbtools
