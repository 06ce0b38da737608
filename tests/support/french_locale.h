// A French locale for the tests that run nt-explore in French: fr_FR.UTF-8 made once per test
// program with localedef from the system's locale sources (Debian's locales), in a folder of its
// own that LOCPATH names. A real French locale is asked for rather than LANGUAGE under C.UTF-8,
// which some C libraries honour and others treat as the C locale, leaving LANGUAGE aside.
#pragma once

#include <string>
#include <vector>

// "LOCPATH=<folder>" and "LANG=fr_FR.UTF-8", for a child's environment; empty when the locale
// sources are missing or localedef fails, which french_locale_problem then says.
std::vector<std::string> french_locale_environment();

// Why the locale could not be made, or "".
std::string french_locale_problem();

// "LOCPATH=<folder>" alone, for an environment that names the locale in another variable.
std::string french_locale_path();
