/*
 * Turns the text of a level source into checked Level values and writes them out as numbered
 * binary files. LevelReader goes through the lines once: a "level" line opens a draft, the
 * directives and board rows after it fill that draft, and finishLevel checks it, stores it and
 * clears it. Problems are added to the shared Diagnostics and reading goes on, so one run can
 * report several errors. The check of the levels as a sequence comes last and runs only when
 * nothing has been reported.
 */
#include "LevelCompiler.h"

#include <algorithm>
#include <map>
#include <optional>

#include "DataStream.h"
#include "ScreenLayout.h"

namespace sbtools {
namespace {

// One level as it is being read, with the line that set each field.
struct LevelDraft {
  int line = 0;
  std::map<LevelField, int> lines;
  // Keyed by the directive's word as written, to catch repeats. Unknown and malformed directives
  // are entered too.
  std::map<std::string, int> directives;
  Level level;
  // These tell a directive that was seen from a field still at its default. They are set before
  // the value is parsed, so a bad value is not reported a second time as a missing directive.
  bool hasRule = false, hasGoal = false, hasColours = false, hasPieces = false;
  bool hasDecoration = false, hasSize = false, hasBoard = false, hasLine = false;
  bool hasPoints = false, hasTime = false;
};

class LevelReader {
 public:
  LevelReader(const SourceText& source, const Manifest& manifest, Diagnostics& diagnostics)
      : source_(source), manifest_(manifest), diagnostics_(diagnostics) {}

  std::vector<Level> run() {
    const auto& lines = source_.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
      const SourceLine& line = lines[i];
      // A line that passes has at least one word, which makes words[0] valid below. Board rows
      // that start with "#" never come through here, because readBoard takes them straight from
      // the source.
      if (isCommentOrBlank(line.text)) continue;
      const std::vector<std::string> words = splitWords(line.text);
      if (words[0] == "level") {
        // The previous draft has to be closed before emplace replaces it. For the first "level"
        // line this does nothing.
        finishLevel();
        // Tested before the count goes up, so the level that reaches the limit is still read and
        // the next one ends the run with an empty result.
        if (static_cast<int>(drafts_) >= kMaxLevels) {
          error(line.number, "more than 128 levels (the game counts at most 128)");
          return {};
        }
        draft_.emplace();
        draft_->line = line.number;
        ++drafts_;
        continue;
      }
      if (!draft_) {
        error(line.number, "expected \"level\" before \"" + words[0] + "\"");
        continue;
      }
      // The first occurrence stays in force. It was entered before its values were checked, so a
      // second try after a bad value also counts as a repeat.
      if (draft_->directives.contains(words[0])) {
        error(line.number, words[0] + " is given twice for this level (first at line " +
                               std::to_string(draft_->directives[words[0]]) + ")");
        continue;
      }
      draft_->directives[words[0]] = line.number;
      if (words[0] == "board") {
        // readBoard answers the index of the last row it used and the loop's ++i steps past it. A
        // board line at index 7 with three rows gives 10, and reading resumes at 11.
        i = readBoard(i);
      } else {
        readDirective(line.number, words);
      }
    }
    // No "level" line follows the last level, so it is closed here.
    finishLevel();
    if (!diagnostics_.failed() && !levels_.empty()) checkSequence();
    return levels_;
  }

 private:
  void error(int line, const std::string& message) {
    diagnostics_.error(source_.file, line, message);
  }

  // Answers nothing after reporting an error, and the callers then leave the field at its default.
  // The range test comes before the cast, which would otherwise change a large value silently.
  std::optional<int32_t> number(int line, const std::string& text, const char* what) {
    long long value = 0;
    if (!parseNumber(text, value)) {
      error(line, std::string(what) + " must be a whole number, found \"" + text + "\"");
      return std::nullopt;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
      error(line, std::string(what) + " " + text + " does not fit the level file's 32 bits");
      return std::nullopt;
    }
    return static_cast<int32_t>(value);
  }

  // Values taken by each directive other than "board".
  static const std::map<std::string, size_t>& directiveValues() {
    static const std::map<std::string, size_t> values = {
        {"rule", 1},    {"goal", 1},   {"line", 1},       {"points", 1}, {"time", 2},
        {"colours", 1}, {"pieces", 1}, {"decoration", 1}, {"size", 2}};
    return values;
  }

  void readDirective(int line, const std::vector<std::string>& words) {
    const std::string& what = words[0];
    const auto known = directiveValues().find(what);
    if (known == directiveValues().end()) {
      error(line, "unknown level directive \"" + what + "\"");
      return;
    }
    // The directive itself is one of the words, so "size 9 8" has three for its two values. This
    // test is also what makes words[1] and words[2] valid below.
    if (words.size() != known->second + 1) {
      error(line, what + " takes " + std::to_string(known->second) + " value(s)");
      return;
    }
    Level& level = draft_->level;
    const std::string& value = words[1];
    if (what == "rule") {
      set(LevelField::kRule, line, draft_->hasRule);
      if (value == "lines")
        level.rule = RemovalRule::kLines;
      else if (value == "blocks")
        level.rule = RemovalRule::kBlocks;
      else
        error(line, "rule is lines or blocks, found \"" + value + "\"");
    } else if (what == "goal") {
      set(LevelField::kGoal, line, draft_->hasGoal);
      if (value == "none")
        level.goal = GoalType::kNone;
      else if (value == "time")
        level.goal = GoalType::kTimeBar;
      else if (value == "points")
        level.goal = GoalType::kPoints;
      else
        error(line, "goal is none, time or points, found \"" + value + "\"");
    } else if (what == "line") {
      set(LevelField::kLineLength, line, draft_->hasLine);
      if (auto v = number(line, value, "line length")) level.lineLength = *v;
    } else if (what == "points") {
      set(LevelField::kPoints, line, draft_->hasPoints);
      if (auto v = number(line, value, "points needed")) level.pointsNeeded = *v;
    } else if (what == "time") {
      set(LevelField::kTime, line, draft_->hasTime);
      // The two values are read independently, so a line with both wrong gives two errors.
      if (auto v = number(line, value, "time bar target")) level.target = *v;
      if (auto v = number(line, words[2], "time gain per point")) level.progressGain = *v;
    } else if (what == "colours") {
      set(LevelField::kColours, line, draft_->hasColours);
      if (auto v = number(line, value, "colour count")) level.colours = *v;
    } else if (what == "pieces") {
      set(LevelField::kPieces, line, draft_->hasPieces);
      if (auto v = number(line, value, "pieces per turn")) level.pieces = *v;
    } else if (what == "decoration") {
      set(LevelField::kDecoration, line, draft_->hasDecoration);
      if (auto v = number(line, value, "decoration interval")) level.decorationMs = *v;
    } else if (what == "size") {
      set(LevelField::kSize, line, draft_->hasSize);
      if (auto v = number(line, value, "board width")) level.width = *v;
      if (auto v = number(line, words[2], "board height")) level.height = *v;
    }
  }

  // Records where a field was set; the range checks run once the level is complete, so a value
  // that does not fit its byte or short field is named instead of wrapping silently.
  void set(LevelField field, int line, bool& present) {
    draft_->lines[field] = line;
    present = true;
  }

  // Reads the rows after "board"; answers the index of the last line used.
  size_t readBoard(size_t boardIndex) {
    // boardIndex counts positions in the line list, while this is the line number used in
    // messages.
    const int boardLine = source_.lines[boardIndex].number;
    draft_->lines[LevelField::kBoard] = boardLine;
    Level& level = draft_->level;
    if (!draft_->hasSize) {
      error(boardLine, "board needs a size before it");
      return boardIndex;
    }
    // Must come before any row is read, since both loops below run on these sizes.
    if (level.width < 1 || level.height < 1 || level.width > kMaxBoardSide ||
        level.height > kMaxBoardSide) {
      error(lineOf(LevelField::kSize), "board size must be 1 to 127 in both directions");
      draft_->hasBoard = true;  // reported; the rows are skipped
      // Steps over the rows so that they are not taken for directives. A height of -2 skips none
      // and one of 8 skips eight, while a height above the limit skips only as many rows as the
      // limit. The index may lie past the end, which simply ends the loop in run.
      return boardIndex + static_cast<size_t>(std::clamp(level.height, 0, kMaxBoardSide));
    }
    draft_->hasBoard = true;
    level.cells.clear();
    size_t i = boardIndex;
    for (int row = 0; row < level.height; ++row) {
      // Moves on before reading, so after the loop i stands on the last row and not behind it.
      ++i;
      if (i >= source_.lines.size()) {
        error(boardLine, "board has " + std::to_string(row) + " rows, size says " +
                             std::to_string(level.height));
        return i - 1;
      }
      const SourceLine& line = source_.lines[i];
      // The length is in bytes and includes blanks at either end, since rows are not trimmed.
      if (static_cast<int>(line.text.size()) != level.width) {
        error(line.number, "board row of " + std::to_string(line.text.size()) +
                               " cells, size says " + std::to_string(level.width));
      }
      for (int x = 0; x < level.width; ++x) {
        // A short row is filled up with holes and the excess of a long one is ignored. Each row
        // therefore adds exactly width cells, and cell (x, row) sits at row * width + x.
        const char c =
            x < static_cast<int>(line.text.size()) ? line.text[static_cast<size_t>(x)] : '#';
        if (c == '.')
          level.cells.push_back(kEmptyCell);
        else if (c == '#')
          level.cells.push_back(kHoleCell);
        else if (c == 'o')
          level.cells.push_back(kPieceCell);
        else {
          error(line.number,
                std::string("board cell \"") + c + "\" is not . (empty), # (hole) or o (piece)");
          // Keeps the cells after a bad character in their places.
          level.cells.push_back(kEmptyCell);
        }
      }
    }
    return i;
  }

  void finishLevel() {
    if (!draft_) return;
    LevelDraft& d = *draft_;
    // Only errors added from here on hold back the later checks. Errors met while reading the
    // directives do not.
    const size_t errorsBefore = diagnostics_.errors().size();
    const auto require = [&](bool has, const char* what) {
      if (!has) error(d.line, std::string("level lacks \"") + what + "\"");
    };
    require(d.hasRule, "rule");
    require(d.hasGoal, "goal");
    require(d.hasColours, "colours");
    require(d.hasPieces, "pieces");
    require(d.hasDecoration, "decoration");
    require(d.hasSize, "size");
    require(d.hasBoard, "board");
    // A line length is needed only when the rule removes lines. Without a rule directive the
    // default rule is not judged.
    if (d.hasRule) require(d.level.rule != RemovalRule::kLines || d.hasLine, "line");
    if (d.hasGoal) {
      require(d.level.goal != GoalType::kPoints || d.hasPoints, "points");
      require(d.level.goal != GoalType::kTimeBar || d.hasTime, "time");
    }
    // The range checks would only see defaults for missing directives, so they wait until all the
    // needed ones are present.
    if (diagnostics_.errors().size() == errorsBefore) {
      for (const LevelProblem& problem : levelProblems(d.level)) {
        error(lineOf(problem.field), problem.message);
      }
    }
    // A level that passed its own checks is tried on each resolution of the manifest. Layout
    // problems are reported at the "size" line.
    if (diagnostics_.errors().size() == errorsBefore) {
      for (const ScreenLayout& layout : manifest_.resolutions) {
        for (const std::string& problem : layoutProblems(d.level, layout)) {
          error(lineOf(LevelField::kSize), problem);
        }
      }
    }
    // Stored even when it has errors, always together with its line, so that both vectors keep the
    // same indexes.
    levels_.push_back(d.level);
    levelLines_.push_back(d.line);
    // Has to come last: d refers into the draft, and lineOf reads it as well.
    draft_.reset();
  }

  void checkSequence() {
    for (const SequenceProblem& problem : sequenceProblems(levels_)) {
      // An index past the last level is reported at the last level's line: with 40 levels, index
      // 40 becomes 39. run calls this only when there are levels, so size() - 1 cannot wrap.
      const size_t index = std::min(static_cast<size_t>(problem.level), levelLines_.size() - 1);
      error(levelLines_[index], problem.message);
    }
  }

  int lineOf(LevelField field) const {
    // Needs an open draft. A field that no directive has set falls back to the "level" line.
    const auto found = draft_->lines.find(field);
    return found != draft_->lines.end() ? found->second : draft_->line;
  }

  // Held by reference, so the source, manifest and diagnostics must outlive the reader.
  const SourceText& source_;
  const Manifest& manifest_;
  Diagnostics& diagnostics_;
  std::optional<LevelDraft> draft_;
  size_t drafts_ = 0;
  std::vector<Level> levels_;
  std::vector<int> levelLines_;
};

}  // namespace

std::vector<Level> compileLevels(const SourceText& source, const Manifest& manifest,
                                 Diagnostics& diagnostics) {
  std::vector<Level> levels = LevelReader(source, manifest, diagnostics).run();
  // An empty result can also follow an error already reported, such as too many levels. The extra
  // message is for a source that gave no error and no level.
  if (levels.empty() && !diagnostics.failed()) {
    diagnostics.error(source.file, 1, "the source defines no level");
  }
  return levels;
}

// File names come from the position, starting at 0. Three levels write 0.bin to 2.bin, and other
// files in the folder are left alone.
void writeLevels(const std::vector<Level>& levels, const std::string& folder) {
  for (size_t i = 0; i < levels.size(); ++i) {
    writeFileBytes(folder + "/" + std::to_string(i) + ".bin", encodeLevel(levels[i]));
  }
}

}  // namespace sbtools
