/*
 * Tests one string-table text and gathers what is wrong with it as a list of byte offsets and
 * messages, so several mistakes come out of one pass. The flags of the manifest key choose the
 * checks: either a plain scan or a walk through the mark-up, then the link and list checks on top,
 * all adding to the same vector. The mark-up walk looks object names up in a list of "name:kind"
 * strings, which can be built from the engine's objects and the key's own. Two separate helpers
 * recognise a value that stands for an included record file and join such a file's records into
 * one text.
 */
#include "TextRules.h"

#include <set>
#include <string_view>

#include "Records.h"
#include "Utf.h"

namespace sbtools {
namespace {

constexpr const char* kIncludeDirective = "#INCLUDE";
// "#INCLUDE" takes indexes 0 to 7 and the blank index 8, so the name starts at 9. Change this
// together with the directive.
constexpr size_t kIncludeNameStart = 9;  // the directive and one separator
constexpr const char* kRecordFileSuffix = ".dat";
constexpr const char* kLinkScheme = "https://";

const std::set<std::string> kAlignValues = {"left", "right",  "center",  "justify",
                                            "top",  "bottom", "vcenter", "default"};

struct Attribute {
  std::string name;
  std::string value;
  size_t offset;
};

// The kind a tag's attribute names an object of, or "" when the attribute takes no object.
std::string objectKind(const std::string& tag, const std::string& attribute) {
  if (attribute == "token") return "text";
  if (attribute == "face" && tag == "font") return "font";
  if (attribute == "src" && (tag == "anim" || tag == "img")) return tag;
  return "";
}

bool attributeAllowed(const std::string& tag, const std::string& attribute) {
  if (attribute == "token") return true;
  if (attribute == "align") return tag != "font" && tag != "br";
  if (attribute == "face") return tag == "font";
  if (attribute == "src") return tag == "anim" || tag == "img";
  return false;
}

// Marks that close on the word before them; the game sets every word one blank apart, so a word
// that starts with one shows a blank before it ("Spiel , um").
constexpr const char* kClosingMarks = ",.;:!?)";

// The size test keeps "%%" from passing as a name; "%A%" is the shortest that does.
bool looksLikeObjectName(const std::string& word) {
  return word.size() > 2 && word.front() == '%' && word.back() == '%';
}

// Holds references to the text and the object list, so both must outlive the checker. The depth
// and the problems build up during the walk, so one checker serves one run.
class MarkupChecker {
 public:
  MarkupChecker(const std::string& text, const std::vector<std::string>& objects)
      : text_(text), objects_(objects) {}

  // Cuts the text into words and tags. A "<" ends a word just as a blank does, and readTag moves i
  // to the ">", which the loop then steps over: in "a<br>b" the word "a" ends at 1, the tag closes
  // at 4 and "b" starts at 5.
  std::vector<TextProblem> run() {
    size_t wordStart = std::string::npos;
    for (size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == ' ' || c == '\n' || c == '<') {
        endWord(wordStart, i);
        wordStart = std::string::npos;
        if (c == '<') {
          i = readTag(i);
          if (i == std::string::npos) break;
        }
      } else if (wordStart == std::string::npos) {
        wordStart = i;
      }
    }
    // The last word has no separator after it. After the break above wordStart is npos, so nothing
    // is added.
    endWord(wordStart, text_.size());
    return problems_;
  }

 private:
  void add(size_t offset, std::string message) {
    problems_.push_back({offset, std::move(message)});
  }

  void endWord(size_t start, size_t end) {
    if (start == std::string::npos) return;
    const std::string word = text_.substr(start, end - start);
    if (looksLikeObjectName(word)) {
      add(start, "\"" + word + "\" shows as it stands: name objects with token=, src= or face=");
    }
    if (std::string_view(kClosingMarks).find(word.front()) != std::string_view::npos) {
      add(start, "\"" + word +
                     "\" shows a blank before its mark: the game sets words a blank apart, also "
                     "after a tag; end the word before with the mark");
    }
  }

  // Answers the offset of the tag's ">", or npos when the rest of the text is lost.
  size_t readTag(size_t open) {
    const size_t nameEnd = text_.find_first_of(" >", open + 1);
    const size_t close = text_.find('>', open + 1);
    // The ">" is among the characters searched for nameEnd, so once close is found nameEnd is at
    // most close.
    if (nameEnd == std::string::npos || close == std::string::npos) {
      add(open, "tag without \">\" (write a literal < as &lt;)");
      return std::string::npos;
    }
    const std::string name = asciiLower(text_.substr(open + 1, nameEnd - open - 1));
    // Catches "<>" as well as a "<" followed by a blank, as in "a < b > c".
    if (name.empty()) {
      add(open, "empty tag name (write a literal < as &lt;)");
      return close;
    }
    // Whatever name follows the slash, a closing tag takes one off the depth that <p> raises. At
    // depth 0 it is reported and the depth stays 0, so it never goes negative.
    if (name[0] == '/') {
      if (depth_ == 0)
        add(open, "closing tag without <p>: the game drops the rest of the text");
      else
        --depth_;
      return close;
    }
    static const std::set<std::string> kTags = {"p",    "br",  "align", "valign",
                                                "anim", "img", "token", "font"};
    if (!kTags.contains(name)) {
      add(open, "unknown tag <" + name + "> (the game ignores it)");
      return close;
    }
    if (name == "p") ++depth_;
    if (name == "br") {
      if (nameEnd != close) add(open, "<br> takes no attributes");
      return close;
    }
    for (const Attribute& attribute : readAttributes(nameEnd, close))
      checkAttribute(name, attribute);
    return close;
  }

  std::vector<Attribute> readAttributes(size_t from, size_t close) {
    std::vector<Attribute> attributes;
    size_t pos = from;
    while (pos < close) {
      if (text_[pos] == ' ') {
        ++pos;
        continue;
      }
      // close is the tag's first ">", so this search stops there at the latest: end is never npos
      // and always lies past pos, which keeps the loop moving.
      size_t end = text_.find_first_of(" >", pos);
      const std::string word = text_.substr(pos, end - pos);
      const size_t eq = word.find('=');
      if (eq == std::string::npos) {
        add(pos, "attribute \"" + word + "\" without \"=\"");
      } else {
        // Splits at the first "=", so a later one stays in the value. The name is lower-cased for
        // the comparisons; the value keeps its case for the messages.
        attributes.push_back({asciiLower(word.substr(0, eq)), word.substr(eq + 1), pos});
      }
      pos = end;
    }
    return attributes;
  }

  void checkAttribute(const std::string& tag, const Attribute& attribute) {
    if (!attributeAllowed(tag, attribute.name)) {
      add(attribute.offset, "attribute " + attribute.name + " means nothing on <" + tag + ">");
      return;
    }
    if (attribute.name == "align") {
      if (!kAlignValues.contains(asciiLower(attribute.value))) {
        add(attribute.offset, "unknown alignment \"" + attribute.value + "\"");
      }
      return;
    }
    // "default" stands for no object, so it must leave before the lookup below.
    if (attribute.name == "face" && asciiLower(attribute.value) == "default") return;
    const std::string kind = objectKind(tag, attribute.name);
    // A token may hold an ordinary value; one written as %...% goes on and must be a known text
    // object.
    if (attribute.name == "token" && !looksLikeObjectName(attribute.value)) return;
    if (!looksLikeObjectName(attribute.value)) {
      add(attribute.offset, attribute.name + "=" + attribute.value + " names no object");
      return;
    }
    const std::string upper = asciiUpper(attribute.value);
    // The first entry with the same name decides, ignoring case. For "%a%:font" the colon is at 3,
    // so face=%A% on <font> matches the name "%a%" and the kind "font". A right name of the wrong
    // kind is reported as such and not as unknown.
    for (const std::string& object : objects_) {
      const size_t colon = object.find(':');
      if (asciiUpper(object.substr(0, colon)) != upper) continue;
      if (object.substr(colon + 1) != kind) {
        add(attribute.offset, attribute.value + " is a " + object.substr(colon + 1) +
                                  " object, not one for " + attribute.name + "= on <" + tag + ">");
      }
      return;
    }
    add(attribute.offset, attribute.value + " is no object of the screen that shows this text");
  }

  const std::string& text_;
  const std::vector<std::string>& objects_;
  std::vector<TextProblem> problems_;
  int depth_ = 0;
};

void checkPlain(const std::string& text, std::vector<TextProblem>& problems) {
  const size_t tag = text.find('<');
  if (tag != std::string::npos) problems.push_back({tag, "this text is shown without mark-up"});
  const size_t lf = text.find('\n');
  if (lf != std::string::npos) problems.push_back({lf, "this text is one line"});
}

void checkLink(const std::string& text, std::vector<TextProblem>& problems) {
  if (!text.starts_with(kLinkScheme)) {
    problems.push_back({0, "a link must start with https://"});
    return;
  }
  static const std::string kAllowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/:?=&#%+";
  const size_t bad = text.find_first_not_of(kAllowed);
  if (bad != std::string::npos) {
    problems.push_back({bad, "a link holds only unreserved ASCII characters"});
  }
  // The scheme is 8 characters long, so the host starts at offset 8. Without a further "/" hostEnd
  // is npos and the host runs to the end of the text.
  const size_t hostStart = std::char_traits<char>::length(kLinkScheme);
  const size_t hostEnd = text.find('/', hostStart);
  const std::string host = text.substr(hostStart, hostEnd - hostStart);
  // Refuses a name without a dot, user information before an "@" and a port after a ":".
  if (host.find('.') == std::string::npos || host.find('@') != std::string::npos ||
      host.find(':') != std::string::npos) {
    problems.push_back({hostStart, "a link names a plain host name"});
  }
}

void checkList(const std::string& text, int length, std::vector<TextProblem>& problems) {
  const std::vector<std::string> pieces = splitList(text);
  if (static_cast<int>(pieces.size()) != length) {
    problems.push_back({0, "a list of " + std::to_string(length) + " names separated by \";\" (" +
                               std::to_string(pieces.size()) + " found)"});
  }
  // Empty pieces count towards the length, so "a;;b" passes as a list of three but is still
  // reported here for its empty name.
  for (const std::string& piece : pieces) {
    if (piece.empty()) problems.push_back({0, "empty name in the list"});
  }
}

}  // namespace

std::vector<TextProblem> textProblems(const std::string& text, const ManifestKey& key,
                                      const std::vector<std::string>& objects) {
  std::vector<TextProblem> problems;
  if (text.empty()) problems.push_back({0, "empty text"});
  if (key.plain) {
    checkPlain(text, problems);
  } else {
    // run() returns its list by value, so the loop does not depend on the temporary checker.
    for (TextProblem& problem : MarkupChecker(text, objects).run()) problems.push_back(problem);
  }
  if (key.url) checkLink(text, problems);
  if (key.listLength > 0) checkList(text, key.listLength, problems);
  return problems;
}

// Engine objects come first, so where a key repeats one of their names the engine's entry is the
// one the checker finds.
std::vector<std::string> objectsFor(const Manifest& manifest, const ManifestKey& key) {
  std::vector<std::string> objects = manifest.engineObjects;
  objects.insert(objects.end(), key.objects.begin(), key.objects.end());
  return objects;
}

// Answers nullopt for an ordinary value. A malformed directive still answers a string, empty or
// the bad name, so callers must look at `problem` before using the result.
std::optional<std::string> includeTarget(const std::string& value, std::string& problem) {
  problem.clear();
  if (!asciiUpper(value).starts_with(kIncludeDirective)) return std::nullopt;
  if (value.size() <= kIncludeNameStart || value[kIncludeNameStart - 1] != ' ') {
    problem = "#INCLUDE needs one blank and a file name";
    return std::string();
  }
  const std::string name = value.substr(kIncludeNameStart);
  bool plainName = name.size() > 4 && name.ends_with(kRecordFileSuffix);
  // Checks the characters before the four of ".dat"; the size test above makes sure there is at
  // least one.
  for (size_t i = 0; plainName && i + 4 < name.size(); ++i) {
    const char c = name[i];
    plainName = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  }
  if (!plainName) {
    problem = "#INCLUDE names \"" + name +
              "\": the game lower-cases the name, so it must be a lower-case record file "
              "(a-z, 0-9, _, - and \".dat\")";
  }
  return name;
}

// Each record gets an LF, the last one too, so a non-empty result always ends in a line break; no
// records give an empty text.
std::string joinIncluded(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += record + "\n";
  return text;
}

}  // namespace sbtools
