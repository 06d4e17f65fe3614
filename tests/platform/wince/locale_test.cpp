// The desktop's language: read from the variables gettext reads, in its order, and answered by
// GetLocaleInfoW as the device answers a locale question.
#include <gtest/gtest.h>

#include <string>

#include "common/ScopedEnv.h"
#include "wince/WinCE.h"

namespace {

using test_support::ScopedEnv;

// The language is the part before the first underscore, dot or at sign, in lower case. The cases
// accept two or three letters, so "ast" passes while "deutsch" is refused, as is anything with a
// digit or slash. C and POSIX name no language and give an empty answer.
TEST(LocaleTest, ALocaleNameGivesTheLanguageItBeginsWith) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {{"de_DE.UTF-8", "de"},
               {"de", "de"},
               {"pt_BR.ISO-8859-1@euro", "pt"},
               {"EN_gb", "en"},
               {"ast_ES", "ast"},
               {"sr@latin", "sr"},
               {"C", ""},
               {"C.UTF-8", ""},
               {"POSIX", ""},
               {"", ""},
               {"/usr/lib/x", ""},
               {"d3_DE", ""},
               {"deutsch", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(wince::languageOfLocale(c.locale), c.language) << c.locale;
  }
}

// The four variables, in gettext's order; a value of "" leaves the variable unset.
struct Desktop {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters and
  // digits.
  const char* name;
  const char* language;
  const char* all;
  const char* messages;
  const char* lang;
  const char* expected;
};

// Holds no state of its own; it exists to tie the parameter type to the test.
class DesktopLanguageTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(DesktopLanguageTest, TheFirstVariableSetNamesTheLanguage) {
  const Desktop& desktop = GetParam();
  // All four variables are taken over, and each is then set or cleared, so nothing inherited from
  // the machine running the test can decide the outcome.
  ScopedEnv language("LANGUAGE"), all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
  const std::pair<ScopedEnv*, const char*> settings[] = {{&language, desktop.language},
                                                         {&all, desktop.all},
                                                         {&messages, desktop.messages},
                                                         {&lang, desktop.lang}};
  for (const auto& [variable, value] : settings) {
    *value == '\0' ? variable->clear() : variable->set(value);
  }
  EXPECT_EQ(wince::desktopLanguage(), desktop.expected);
}

// Empty entries in the LANGUAGE list are skipped: "::de_AT:en" gives "de". A list with nothing but
// separators counts as unset and the search goes on to LANG.
INSTANTIATE_TEST_SUITE_P(
    Variables, DesktopLanguageTest,
    ::testing::Values(Desktop{"Lang", "", "", "", "de_DE.UTF-8", "de"},
                      Desktop{"MessagesBeforeLang", "", "", "de_AT.UTF-8", "en_GB.UTF-8", "de"},
                      Desktop{"AllBeforeMessages", "", "fr_FR.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8",
                              "fr"},
                      Desktop{"LanguageListFirst", "de:en", "en_GB.UTF-8", "", "C", "de"},
                      Desktop{"LanguageListEmptyEntries", "::de_AT:en", "", "", "C", "de"},
                      Desktop{"LanguageListOfNothing", ":", "", "", "de_DE.UTF-8", "de"},
                      // The first one set decides, even when it names no language.
                      Desktop{"CBeforeLang", "", "C", "", "de_DE.UTF-8", ""},
                      Desktop{"CUtf8", "", "", "", "C.UTF-8", ""}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

TEST(LocaleTest, GetLocaleInfoAnswersTheLanguageCodeLikeTheDevice) {
  ScopedEnv language("LANGUAGE"), all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG", "de_CH");
  language.clear();
  all.clear();
  messages.clear();
  // With a size of 0 the call writes nothing and returns the units needed: two letters and the
  // terminator.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, nullptr, 0), 3);
  // Filled with x so that a missing terminator would show in the comparison below.
  WCHAR code[3] = {u'x', u'x', u'x'};
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, code, 3), 3);
  EXPECT_EQ(std::u16string(code), u"de");
  // Room for the two letters but not for the terminator, which counts as too small.
  WCHAR small[2] = {};
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, small, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // A specific locale number is refused; the call succeeds here for the user's default locale.
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SISO639LANGNAME, code, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  // A desktop without a language is reported with an error of its own, so a caller can tell it
  // from a bad argument or a short buffer.
  lang.set("C");
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, code, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
}

}  // namespace
