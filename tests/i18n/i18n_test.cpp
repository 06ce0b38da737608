// nt-explore's catalogs and nt-explore in each language. The catalogs: each translation keeps its
// text's placeholders and the help's layout, and the French one French typography. The build's
// nt-explore: French wherever the environment asks for it in a way gettext honours, English
// otherwise, with the programs' own output and the data the same in every language.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "expect_console_run.h"
#include "registry.h"
#include "temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// ---- A catalog as the tests read it: each entry's texts, and whether it is fuzzy or obsolete.

struct CatalogEntry {
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;
    bool obsolete = false;
    int line = 0;
};

// The value of a quoted line of a catalog, with the escapes the catalogs use read.
std::string unquoted(const std::string& text) {
    std::string value;
    const std::size_t end = text.rfind('"');
    for (std::size_t i = text.find('"') + 1; i < end; ++i) {
        if (text[i] == '\\' && i + 1 < end) {
            ++i;
            value += text[i] == 'n' ? '\n' : text[i] == 't' ? '\t' : text[i];
        } else {
            value += text[i];
        }
    }
    return value;
}

std::vector<CatalogEntry> read_catalog(const fs::path& path) {
    std::ifstream file(path);
    std::vector<CatalogEntry> entries;
    CatalogEntry entry;
    std::string* field = nullptr;
    bool fuzzy_next = false;
    int number = 0;
    const auto finish = [&] {
        if (field != nullptr) {
            entries.push_back(entry);
        }
        entry = CatalogEntry{};
        field = nullptr;
    };
    for (std::string line; std::getline(file, line);) {
        ++number;
        const bool obsolete = line.rfind("#~", 0) == 0;
        if (obsolete) {
            line = line.substr(line.find_first_not_of(' ', 2));
        }
        if (line.rfind("#,", 0) == 0) {
            fuzzy_next = line.find("fuzzy") != std::string::npos;
        } else if (line.rfind("msgid ", 0) == 0) {
            finish();
            entry.line = number;
            entry.fuzzy = fuzzy_next;
            entry.obsolete = obsolete;
            fuzzy_next = false;
            entry.msgid = unquoted(line);
            field = &entry.msgid;
        } else if (line.rfind("msgstr ", 0) == 0 && field != nullptr) {
            entry.msgstr = unquoted(line);
            field = &entry.msgstr;
        } else if (line.rfind('"', 0) == 0 && field != nullptr) {
            *field += unquoted(line);
        }
    }
    finish();
    return entries;
}

std::vector<fs::path> catalogs() {
    std::vector<fs::path> found;
    for (const fs::directory_entry& file : fs::directory_iterator(CATALOGS_DIR)) {
        if (file.path().extension() == ".po") {
            found.push_back(file.path());
        }
    }
    return found;
}

// The translations in use: neither the header, nor fuzzy, nor obsolete.
std::vector<CatalogEntry> translations(const fs::path& path) {
    std::vector<CatalogEntry> used;
    for (const CatalogEntry& entry : read_catalog(path)) {
        if (!entry.msgid.empty() && !entry.fuzzy && !entry.obsolete) {
            used.push_back(entry);
        }
    }
    return used;
}

std::multiset<std::string> placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find_first_not_of("0123456789", open + 1);
        if (close != std::string::npos && close > open + 1 && text[close] == '}') {
            found.insert(text.substr(open, close - open + 1));
        }
    }
    return found;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The characters of a UTF-8 text, as a terminal counts columns for these texts.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

const std::string NO_BREAK_SPACE = "\u00A0";

// ---- The catalogs.

// What the sources no longer use stays out of a catalog, obsolete entries included, and so does
// a translation gettext would not use.
TEST(Catalogs, HoldNoObsoleteOrFuzzyTexts) {
    ASSERT_FALSE(catalogs().empty());
    for (const fs::path& catalog : catalogs()) {
        SCOPED_TRACE(catalog.string());
        for (const CatalogEntry& entry : read_catalog(catalog)) {
            EXPECT_FALSE(entry.obsolete)
                << "line " << entry.line << ": an obsolete text, " << entry.msgid;
            EXPECT_FALSE(entry.fuzzy)
                << "line " << entry.line << ": a fuzzy translation of " << entry.msgid;
        }
    }
}

// A translation that lost a placeholder would drop a number from the line; one with a
// placeholder its text lacks would show it as "{3}".
TEST(Catalogs, KeepEachTextsPlaceholders) {
    for (const fs::path& catalog : catalogs()) {
        for (const CatalogEntry& entry : translations(catalog)) {
            EXPECT_EQ(placeholders(entry.msgstr), placeholders(entry.msgid))
                << catalog.string() << ":" << entry.line << ": " << entry.msgid;
        }
    }
}

// The help's lines are indented by two blanks under the program's line, and its paragraphs end
// as the English ones do, so that the help reads the same in every language; its lines fit in
// 90 columns.
TEST(Catalogs, KeepTheHelpsLayout) {
    constexpr std::size_t WIDEST = 90;
    for (const fs::path& catalog : catalogs()) {
        for (const CatalogEntry& entry : translations(catalog)) {
            SCOPED_TRACE(catalog.string() + ":" + std::to_string(entry.line));
            if (entry.msgid.find('\n') == std::string::npos) {
                EXPECT_EQ(entry.msgstr.find('\n'), std::string::npos) << entry.msgstr;
                continue;
            }
            const bool indented = entry.msgid.rfind("  ", 0) == 0;
            for (const std::string& line : lines_of(entry.msgstr)) {
                EXPECT_LE(characters(line), WIDEST) << line;
                if (indented) {
                    EXPECT_EQ(line.rfind("  ", 0), 0U) << line;
                }
            }
            const auto ending = [](const std::string& text) {
                return text.substr(text.find_last_not_of('\n') + 1);
            };
            EXPECT_EQ(ending(entry.msgstr), ending(entry.msgid)) << entry.msgstr;
        }
    }
}

// French typography: a no-break space (U+00A0, and only that one) before a colon that ends a
// clause and before a semicolon, and inside « », which quote; the typographic apostrophe. A colon
// within a word stays as it is (R:M).
TEST(Catalogs, FrenchIsWrittenWithFrenchTypography) {
    for (const CatalogEntry& entry : translations(fs::path(CATALOGS_DIR) / "fr.po")) {
        SCOPED_TRACE("fr.po:" + std::to_string(entry.line) + ": " + entry.msgstr);
        const std::string& text = entry.msgstr;
        EXPECT_EQ(text.find('\''), std::string::npos) << "a straight apostrophe";
        EXPECT_EQ(text.find("\u202F"), std::string::npos) << "a narrow no-break space";
        EXPECT_EQ(text.find('"'), std::string::npos) << "straight quotes";
        for (const char* spaced : {" :", " ;", " ?", " !", "« ", " »"}) {
            EXPECT_EQ(text.find(spaced), std::string::npos) << "a breaking space in " << spaced;
        }
        for (std::size_t at = 0; at < text.size(); ++at) {
            const bool ends_clause =
                text[at] == ';' ||
                (text[at] == ':' &&
                 (at + 1 == text.size() || text[at + 1] == ' ' || text[at + 1] == '\n'));
            if (ends_clause) {
                EXPECT_TRUE(at >= 2 && text.compare(at - 2, 2, NO_BREAK_SPACE) == 0)
                    << "no no-break space before the " << text[at] << " at " << at;
            }
        }
        for (std::size_t at = text.find("«"); at != std::string::npos;
             at = text.find("«", at + 1)) {
            EXPECT_EQ(text.compare(at + 2, 2, NO_BREAK_SPACE), 0) << "after « at " << at;
        }
        for (std::size_t at = text.find("»"); at != std::string::npos;
             at = text.find("»", at + 1)) {
            EXPECT_TRUE(at >= 2 && text.compare(at - 2, 2, NO_BREAK_SPACE) == 0)
                << "before » at " << at;
        }
    }
}

// ---- The build's nt-explore in each language.

// nt-explore with arguments, the environment's language settings replaced by environment.
ChildRun explore_in(const std::vector<std::string>& environment,
                    const std::vector<std::string>& arguments) {
    Launch launch = console_launch(NT_EXPLORE, ChildInput::empty);
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.unset_env = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LOCPATH"};
    launch.set_env = environment;
    // residue_diagram's numbers need its font, which the build places beside nt-explore.
    launch.working_dir = NT_EXPLORE_DIR;
    return run_child(launch, CONSOLE_LIMIT);
}

const std::vector<std::string> FRENCH{"LANG=C.UTF-8", "LANGUAGE=fr"};
const std::vector<std::string> ENGLISH{};

// The first line of a refusal, and the rest, which must be the usage in the same language.
struct Refusal {
    std::string line;
    std::string rest;
};

Refusal refusal(const ChildRun& run) {
    const std::size_t end = run.err.find('\n');
    if (end == std::string::npos) {
        return {run.err, ""};
    }
    return {run.err.substr(0, end), run.err.substr(end + 1)};
}

std::string with_spaces(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Every way of asking for French that gettext honours: LANGUAGE with any locale but C, its
// first language that has a catalog, and a country's variant falling back to the language.
TEST(French, IsSpokenWhereverTheEnvironmentAsksForIt) {
    const std::vector<std::vector<std::string>> environments{
        {"LANG=C.UTF-8", "LANGUAGE=fr"},        {"LC_ALL=C.UTF-8", "LANGUAGE=fr"},
        {"LC_MESSAGES=C.UTF-8", "LANGUAGE=fr"}, {"LANG=C.UTF-8", "LANGUAGE=de:fr:en"},
        {"LANG=C.UTF-8", "LANGUAGE=fr_FR"},     {"LANG=C.UTF-8", "LANGUAGE=fr_BE.UTF-8"},
    };
    for (const std::vector<std::string>& environment : environments) {
        SCOPED_TRACE(with_spaces(environment));
        const ChildRun help = explore_in(environment, {"--help"});
        EXPECT_EQ(help.status.text(), "exit code 0");
        EXPECT_EQ(help.out.rfind("utilisation\u00A0: nt-explore PROGRAMME NOMBRES... [--data]\n"
                                 "              nt-explore --help | PROGRAMME --help\n"
                                 "Lance le calcul d’un des programmes avec des nombres de "
                                 "votre choix.",
                                 0),
                  0U)
            << help.out;
        const ChildRun refused = explore_in(environment, {"crt_solve", "1:4"});
        EXPECT_EQ(refused.status.text(), "exit code 2");
        EXPECT_EQ(refusal(refused).line,
                  "nt-explore\u00A0: crt_solve attend de 2 à 6 congruences R:M, et non 1");
        EXPECT_EQ(refusal(refused).rest, "\n" + help.out);
    }
}

// Where gettext is not asked for French in a way it honours, nt-explore speaks English, byte for
// byte as the English texts of the sources: with nothing set; with LANGUAGE alone or under the C
// locale, which leaves LANGUAGE aside; with languages that have no catalog.
TEST(English, IsSpokenWhereFrenchIsNotAskedFor) {
    const std::vector<std::vector<std::string>> environments{
        {},
        {"LANGUAGE=fr"},
        {"LC_ALL=C", "LANGUAGE=fr"},
        {"LANG=C.UTF-8", "LC_MESSAGES=C", "LANGUAGE=fr"},
        {"LANG=C.UTF-8", "LANGUAGE=de"},
        {"LANG=C.UTF-8", "LANGUAGE=en"},
        {"LANG=C.UTF-8", "LANGUAGE="},
    };
    for (const std::vector<std::string>& environment : environments) {
        SCOPED_TRACE(with_spaces(environment));
        const ChildRun help = explore_in(environment, {"--help"});
        EXPECT_EQ(help.status.text(), "exit code 0");
        EXPECT_EQ(help.out, explore::usage_text());
        EXPECT_EQ(help.out.rfind("usage: nt-explore PROGRAM NUMBERS... [--data]\n", 0), 0U);
        const ChildRun refused = explore_in(environment, {"crt_solve", "1:4"});
        EXPECT_EQ(refusal(refused).line,
                  "nt-explore: crt_solve takes 2 to 6 congruences R:M, not 1");
        EXPECT_EQ(refusal(refused).rest, "\n" + explore::usage_text());
    }
}

// Each program's help in French: its usage line as in English (the program's name and the
// numbers' syntax), every other line translated, and the program's own numbers as they are.
TEST(French, HelpTranslatesAllButTheProgramsUsageLines) {
    const std::vector<std::string> english = lines_of(explore_in(ENGLISH, {"--help"}).out);
    const std::set<std::string> english_lines(english.begin(), english.end());
    std::vector<std::string> common;
    for (const std::string& line : lines_of(explore_in(FRENCH, {"--help"}).out)) {
        if (english_lines.count(line) != 0 && !line.empty()) {
            common.push_back(line);
        }
    }
    EXPECT_EQ(common, (std::vector<std::string>{
                          "nt-explore crt_solve R:M R:M ...",
                          "nt-explore crt_factorial N P,P,...",
                          "nt-explore crt_factorial_real N P,P,...",
                          "nt-explore matrix_powers M S",
                          "nt-explore totient_plot N",
                          "nt-explore residue_diagram M K",
                      }));
    const ChildRun one = explore_in(FRENCH, {"residue_diagram", "--help"});
    EXPECT_EQ(one.out.rfind("nt-explore residue_diagram M K\n"
                            "  Associe à chaque reste modulo M*K son couple de restes modulo M et "
                            "modulo K,",
                            0),
              0U)
        << one.out;
    const std::string last = "  Nombres du programme\u00A0: 4 3\n";
    ASSERT_GE(one.out.size(), last.size());
    EXPECT_EQ(one.out.substr(one.out.size() - last.size()), last);
}

// Refusals with their numbers and the learner's words put in: in « », cut as in English.
TEST(French, RefusalsSayWhatIsWrongWithTheNumbersGiven) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "indiquez un programme et ses nombres"},
        {{"no_such_program", "1"},
         "«\u00A0no_such_program\u00A0» n’est pas un programme à "
         "explorer"},
        {{"crt_solve", "1:4", "5:4"},
         "crt_solve\u00A0: dans «\u00A05:4\u00A0», le reste doit être compris entre 0 et 3"},
        {{"crt_factorial", "101", "3"},
         "crt_factorial\u00A0: N doit être un entier compris entre 0 et 100, et non "
         "«\u00A0101\u00A0»"},
        {{"crt_factorial_real", "5", "2,3,5,7,11,13,17,19,23,29"},
         "crt_factorial_real attend de 1 à 9 nombres premiers, et non 10"},
        {{"crt_factorial", "5", "3,3"},
         "crt_factorial\u00A0: le nombre premier 3 est donné deux "
         "fois"},
        {{"totient_plot", "1001"}, "totient_plot attend un seul nombre N, compris entre 2 et 1000"},
        {{"matrix_powers", "13", "2"},
         "matrix_powers\u00A0: le module M doit être compris entre 2 "
         "et 12"},
        {{"residue_diagram", "x", "123456789012345678901"},
         "residue_diagram\u00A0: «\u00A0x\u00A0» et «\u00A012345678901234567890...\u00A0» doivent "
         "être des nombres entiers"},
    };
    for (const auto& [arguments, line] : cases) {
        SCOPED_TRACE(with_spaces(arguments));
        const ChildRun run = explore_in(FRENCH, arguments);
        EXPECT_EQ(run.status.text(), "exit code 2");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(refusal(run).line, "nt-explore\u00A0: " + line);
    }
}

// The notes on the numbers in French, each with its numbers, while the data they come with is
// the same in every language.
TEST(French, NotesSayWhatTheNumbersShow) {
    const std::string prefix = "nt-explore\u00A0: ";
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases{
        {{"crt_solve", "1:4", "3:6"},
         {"les modules 4 et 6 ont pour PGCD 2\u00A0: ils ne sont pas premiers entre eux, et la "
          "solution peut ne pas vérifier l’une des congruences (ERREUR)",
          "x ≡ 9 (mod 12) vérifie les deux congruences\u00A0: les restes sont congrus modulo "
          "chaque facteur commun à leurs modules, et 12 est le PPCM des modules"}},
        {{"crt_solve", "1:4", "2:6"},
         {"les modules 4 et 6 ont pour PGCD 2\u00A0: ils ne sont pas premiers entre eux, et la "
          "solution peut ne pas vérifier l’une des congruences (ERREUR)",
          "x ≡ 1 (mod 4) et x ≡ 2 (mod 6) ne peuvent pas être vérifiées toutes les deux\u00A0: 1 "
          "et 2 ne sont pas congrus modulo 2"}},
        {{"crt_solve", "1:2", "1:3", "1:4"},
         {"les modules 2 et 4 ont pour PGCD 2\u00A0: ils ne sont pas premiers entre eux, et la "
          "solution peut ne pas vérifier l’une des congruences (ERREUR)",
          "x ≡ 1 (mod 12) vérifie toutes les congruences\u00A0: les restes sont congrus modulo "
          "chaque facteur commun à leurs modules, et 12 est le PPCM des modules"}},
        {{"crt_factorial", "13", "3,5"},
         {"13! ne tient pas dans un int\u00A0: factorial_int déborde, et ses lignes montrent la "
          "valeur après débordement",
          "le produit des nombres premiers, 15, ne dépasse pas 13!\u00A0: la reconstruction "
          "donne au mieux 13! modulo 15, et non 13! lui-même"}},
        {{"crt_factorial_real", "5", "3,5,7"},
         {"le produit des nombres premiers, 105, ne dépasse pas 5!\u00A0: la reconstruction "
          "donne au mieux 5! modulo 105, et non 5! lui-même"}},
        {{"crt_factorial_real", "4", "5,7"}, {}},
        {{"residue_diagram", "4", "6"},
         {"4 et 6 ont pour PGCD 2\u00A0: 12 des 24 couples sont atteints 2 fois chacun et les 12 "
          "autres jamais, donc l’application n’est pas un isomorphisme"}},
        {{"crt_solve", "1:4", "2:9", "3:25", "4:49"}, {}},
    };
    for (const auto& [numbers, notes] : cases) {
        SCOPED_TRACE(with_spaces(numbers));
        std::vector<std::string> arguments = numbers;
        arguments.emplace_back("--data");
        const ChildRun french = explore_in(FRENCH, arguments);
        const ChildRun english = explore_in(ENGLISH, arguments);
        EXPECT_EQ(french.status.text(), "exit code 0") << french.err;
        std::string expected;
        for (const std::string& note : notes) {
            expected += prefix + note + "\n";
        }
        EXPECT_EQ(french.err, expected);
        ASSERT_FALSE(english.out.empty());
        EXPECT_EQ(french.out, english.out);
    }
}

// What a program prints is its own, in French already, in whichever language nt-explore speaks.
TEST(French, LeavesTheProgramsOwnOutputAsItIs) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"crt_solve", "1:4", "3:6"},
                                               {"crt_factorial", "13", "3,5,7"},
                                               {"crt_factorial_real", "8", "71,73,79,83"}}) {
        SCOPED_TRACE(with_spaces(arguments));
        const ChildRun french = explore_in(FRENCH, arguments);
        const ChildRun english = explore_in(ENGLISH, arguments);
        ASSERT_EQ(english.status.text(), "exit code 0");
        EXPECT_EQ(french.status.text(), "exit code 0");
        EXPECT_FALSE(english.out.empty());
        EXPECT_EQ(french.out, english.out);
    }
}

// With a French locale itself, made for the test with localedef from the system's locale
// sources: its messages are French, and its numbers' decimal comma reaches neither the data nor
// the programs' output. A locale the system lacks leaves the C locale, and so English.
class FrenchLocale : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists("/usr/share/i18n/locales/fr_FR")) {
            return;
        }
        folder_ = std::make_unique<TemporaryFolder>("i18n-locale");
        Launch launch;
        launch.argv = {"/usr/bin/localedef",
                       "-i",
                       "fr_FR",
                       "-f",
                       "UTF-8",
                       (folder_->path() / "fr_FR.UTF-8").string()};
        made_ = run_child(launch, CONSOLE_LIMIT).status.text() == "exit code 0";
    }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override {
        if (folder_ == nullptr) {
            GTEST_SKIP() << "no locale sources in /usr/share/i18n/locales (Debian's locales)";
        }
        ASSERT_TRUE(made_) << "localedef could not make fr_FR.UTF-8";
    }
    static std::string locale_path() { return "LOCPATH=" + folder_->path().string(); }

    static std::unique_ptr<TemporaryFolder> folder_;
    static bool made_;
};

std::unique_ptr<TemporaryFolder> FrenchLocale::folder_;
bool FrenchLocale::made_ = false;

TEST_F(FrenchLocale, SpeaksFrenchThroughLangAlone) {
    for (const char* variable :
         {"LANG=fr_FR.UTF-8", "LC_ALL=fr_FR.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"}) {
        SCOPED_TRACE(variable);
        const ChildRun run = explore_in({locale_path(), variable}, {"totient_plot"});
        EXPECT_EQ(refusal(run).line,
                  "nt-explore\u00A0: totient_plot attend un seul nombre N, "
                  "compris entre 2 et 1000");
    }
    // LANGUAGE still comes first.
    const ChildRun english =
        explore_in({locale_path(), "LANG=fr_FR.UTF-8", "LANGUAGE=en"}, {"totient_plot"});
    EXPECT_EQ(refusal(english).line, "nt-explore: totient_plot takes one number N from 2 to 1000");
}

TEST_F(FrenchLocale, WritesTheDataAndTheProgramsNumbersAsInEnglish) {
    const std::vector<std::string> french{locale_path(), "LC_ALL=fr_FR.UTF-8"};
    // Up to N = 100 the scales are whole; beyond, the data carries them with decimals.
    const std::vector<std::string> data{"totient_plot", "150", "--data"};
    const ChildRun english = explore_in(ENGLISH, data);
    ASSERT_NE(english.out.find("\"y_scale\":3."), std::string::npos) << english.out;
    EXPECT_EQ(explore_in(french, data).out, english.out);
    const std::vector<std::string> run{"crt_factorial_real", "8", "71,73,79,83"};
    EXPECT_EQ(explore_in(french, run).out, explore_in(ENGLISH, run).out);
}

TEST(MissingLocale, LeavesEnglish) {
    const TemporaryFolder empty("i18n-no-locale");
    const ChildRun run =
        explore_in({"LOCPATH=" + empty.path().string(), "LANG=fr_FR.UTF-8"}, {"totient_plot"});
    EXPECT_EQ(refusal(run).line, "nt-explore: totient_plot takes one number N from 2 to 1000");
}

}  // namespace
