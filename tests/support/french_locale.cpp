/*
 * Makes the locale on the first request and answers later ones from the same result. The public
 * functions all go through made_locale, so they can be called in any order and localedef runs at
 * most once in a program. An empty problem text is what marks success.
 */
#include "french_locale.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "child_process.h"
#include "temporary_folder.h"

namespace {

constexpr std::chrono::milliseconds LOCALEDEF_LIMIT{60000};

struct MadeLocale {
    std::unique_ptr<TemporaryFolder> folder;
    std::string problem;
};

const MadeLocale& made_locale() {
    // The static keeps the folder object alive until the program exits, so children started by
    // later tests can still be pointed at it.
    static const MadeLocale made = [] {
        MadeLocale locale;
        if (!std::filesystem::exists("/usr/share/i18n/locales/fr_FR")) {
            locale.problem = "no locale sources in /usr/share/i18n/locales (Debian's locales)";
            return locale;
        }
        locale.folder = std::make_unique<TemporaryFolder>("french-locale");
        Launch launch;
        launch.argv = {"/usr/bin/localedef",
                       "-i",
                       "fr_FR",
                       "-f",
                       "UTF-8",
                       (locale.folder->path() / "fr_FR.UTF-8").string()};
        const ChildRun run = run_child(launch, LOCALEDEF_LIMIT);
        if (run.status.text() != "exit code 0") {
            locale.problem = "localedef could not make fr_FR.UTF-8: " + run.err;
        }
        return locale;
    }();
    return made;
}

}  // namespace

std::string french_locale_problem() {
    return made_locale().problem;
}

std::string french_locale_path() {
    const MadeLocale& made = made_locale();
    // The folder is null only when the sources were missing and localedef was never started.
    return made.folder == nullptr ? "" : "LOCPATH=" + made.folder->path().string();
}

std::vector<std::string> french_locale_environment() {
    if (!french_locale_problem().empty()) {
        return {};
    }
    return {french_locale_path(), "LANG=fr_FR.UTF-8"};
}
