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
  std::map<std::string, int> directives;
  Level level;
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
      if (isCommentOrBlank(line.text)) continue;
      const std::vector<std::string> words = splitWords(line.text);
      if (words[0] == "level") {
        finishLevel();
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
      if (draft_->directives.contains(words[0])) {
        error(line.number, words[0] + " is given twice for this level (first at line " +
                               std::to_string(draft_->directives[words[0]]) + ")");
        continue;
      }
      draft_->directives[words[0]] = line.number;
      if (words[0] == "board") {
        i = readBoard(i);
      } else {
        readDirective(line.number, words);
      }
    }
    finishLevel();
    if (!diagnostics_.failed() && !levels_.empty()) checkSequence();
    return levels_;
  }

 private:
  void error(int line, const std::string& message) {
    diagnostics_.error(source_.file, line, message);
  }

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

  void readDirective(int line, const std::vector<std::string>& words) {
    Level& level = draft_->level;
    const std::string& what = words[0];
    const auto expect = [&](size_t values) {
      if (words.size() == values + 1) return true;
      error(line, what + " takes " + std::to_string(values) + " value(s)");
      return false;
    };
    // A value that does not fit its byte or short field is left out of range on purpose, so the
    // range check names it instead of the value wrapping silently.
    const auto clampToInt = [](int32_t v) { return static_cast<int>(v); };
    if (what == "rule" && expect(1)) {
      draft_->lines[LevelField::kRule] = line;
      draft_->hasRule = true;
      if (words[1] == "lines")
        level.rule = RemovalRule::kLines;
      else if (words[1] == "blocks")
        level.rule = RemovalRule::kBlocks;
      else
        error(line, "rule is lines or blocks, found \"" + words[1] + "\"");
    } else if (what == "goal" && expect(1)) {
      draft_->lines[LevelField::kGoal] = line;
      draft_->hasGoal = true;
      if (words[1] == "none")
        level.goal = GoalType::kNone;
      else if (words[1] == "time")
        level.goal = GoalType::kTimeBar;
      else if (words[1] == "points")
        level.goal = GoalType::kPoints;
      else
        error(line, "goal is none, time or points, found \"" + words[1] + "\"");
    } else if (what == "line" && expect(1)) {
      draft_->lines[LevelField::kLineLength] = line;
      draft_->hasLine = true;
      if (auto v = number(line, words[1], "line length")) level.lineLength = clampToInt(*v);
    } else if (what == "points" && expect(1)) {
      draft_->lines[LevelField::kPoints] = line;
      draft_->hasPoints = true;
      if (auto v = number(line, words[1], "points needed")) level.pointsNeeded = clampToInt(*v);
    } else if (what == "time" && expect(2)) {
      draft_->lines[LevelField::kTime] = line;
      draft_->hasTime = true;
      if (auto v = number(line, words[1], "time bar target")) level.target = *v;
      if (auto v = number(line, words[2], "time gain per point")) level.progressGain = *v;
    } else if (what == "colours" && expect(1)) {
      draft_->lines[LevelField::kColours] = line;
      draft_->hasColours = true;
      if (auto v = number(line, words[1], "colour count")) level.colours = clampToInt(*v);
    } else if (what == "pieces" && expect(1)) {
      draft_->lines[LevelField::kPieces] = line;
      draft_->hasPieces = true;
      if (auto v = number(line, words[1], "pieces per turn")) level.pieces = clampToInt(*v);
    } else if (what == "decoration" && expect(1)) {
      draft_->lines[LevelField::kDecoration] = line;
      draft_->hasDecoration = true;
      if (auto v = number(line, words[1], "decoration interval")) level.decorationMs = *v;
    } else if (what == "size" && expect(2)) {
      draft_->lines[LevelField::kSize] = line;
      draft_->hasSize = true;
      if (auto v = number(line, words[1], "board width")) level.width = clampToInt(*v);
      if (auto v = number(line, words[2], "board height")) level.height = clampToInt(*v);
    } else if (what != "rule" && what != "goal" && what != "line" && what != "points" &&
               what != "time" && what != "colours" && what != "pieces" && what != "decoration" &&
               what != "size") {
      error(line, "unknown level directive \"" + what + "\"");
    }
  }

  // Reads the rows after "board"; answers the index of the last line used.
  size_t readBoard(size_t boardIndex) {
    const int boardLine = source_.lines[boardIndex].number;
    draft_->lines[LevelField::kBoard] = boardLine;
    Level& level = draft_->level;
    if (!draft_->hasSize) {
      error(boardLine, "board needs a size before it");
      return boardIndex;
    }
    if (level.width < 1 || level.height < 1 || level.width > kMaxBoardSide ||
        level.height > kMaxBoardSide) {
      error(lineOf(LevelField::kSize), "board size must be 1 to 127 in both directions");
      draft_->hasBoard = true;  // reported; the rows are skipped
      return boardIndex + static_cast<size_t>(std::clamp(level.height, 0, kMaxBoardSide));
    }
    draft_->hasBoard = true;
    level.cells.clear();
    size_t i = boardIndex;
    for (int row = 0; row < level.height; ++row) {
      ++i;
      if (i >= source_.lines.size()) {
        error(boardLine, "board has " + std::to_string(row) + " rows, size says " +
                             std::to_string(level.height));
        return i - 1;
      }
      const SourceLine& line = source_.lines[i];
      if (static_cast<int>(line.text.size()) != level.width) {
        error(line.number, "board row of " + std::to_string(line.text.size()) +
                               " cells, size says " + std::to_string(level.width));
      }
      for (int x = 0; x < level.width; ++x) {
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
          level.cells.push_back(kEmptyCell);
        }
      }
    }
    return i;
  }

  void finishLevel() {
    if (!draft_) return;
    LevelDraft& d = *draft_;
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
    if (d.hasRule) require(d.level.rule != RemovalRule::kLines || d.hasLine, "line");
    if (d.hasGoal) {
      require(d.level.goal != GoalType::kPoints || d.hasPoints, "points");
      require(d.level.goal != GoalType::kTimeBar || d.hasTime, "time");
    }
    if (diagnostics_.errors().size() == errorsBefore) {
      for (const LevelProblem& problem : levelProblems(d.level)) {
        error(lineOf(problem.field), problem.message);
      }
    }
    if (diagnostics_.errors().size() == errorsBefore) {
      for (const ScreenLayout& layout : manifest_.resolutions) {
        for (const std::string& problem : layoutProblems(d.level, layout)) {
          error(lineOf(LevelField::kSize), problem);
        }
      }
    }
    levels_.push_back(d.level);
    levelLines_.push_back(d.line);
    draft_.reset();
  }

  void checkSequence() {
    for (const SequenceProblem& problem : sequenceProblems(levels_)) {
      const size_t index = std::min(static_cast<size_t>(problem.level), levelLines_.size() - 1);
      error(levelLines_[index], problem.message);
    }
  }

  int lineOf(LevelField field) const {
    const auto found = draft_->lines.find(field);
    return found != draft_->lines.end() ? found->second : draft_->line;
  }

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
  if (levels.empty() && !diagnostics.failed()) {
    diagnostics.error(source.file, 1, "the source defines no level");
  }
  return levels;
}

void writeLevels(const std::vector<Level>& levels, const std::string& folder) {
  for (size_t i = 0; i < levels.size(); ++i) {
    writeFileBytes(folder + "/" + std::to_string(i) + ".bin", encodeLevel(levels[i]));
  }
}

}  // namespace sbtools
