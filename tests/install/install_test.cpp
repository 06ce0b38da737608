// Installs the build into a temporary prefix, the way a user runs cmake --install, and runs each
// installed program from a folder that has nothing to do with the build: every one must do what
// the same program does in the build tree, residue_diagram with its labels drawn, and the
// installed nt-explore must run each program's work as the installed programs do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "expect_console_run.h"
#include "file_text.h"
#include "page_capture.h"
#include "page_compare.h"
#include "program.h"
#include "program_table.h"

namespace fs = std::filesystem;

namespace {

const Program& residue_diagram() {
    return program_named("residue_diagram");
}

// Where the installed residue_diagram and nt-explore keep the programs themselves, and the font.
const fs::path PROGRAM_DIR = fs::path(INSTALL_LIBEXEC_DIR) / "number-theory-demos";
const fs::path FONT_DIR = fs::path(INSTALL_DATA_DIR) / "number-theory-demos";

constexpr std::chrono::minutes INSTALL_LIMIT{5};

// cmake --install of the build into prefix, its output going to log. DESTDIR is left out of
// its environment, so that nothing lands outside prefix.
testing::AssertionResult install_into(const fs::path& prefix, const fs::path& log) {
    Launch launch;
    launch.argv = {CMAKE_COMMAND_PATH, "--install", BUILD_DIR, "--prefix", prefix.string()};
    launch.unset_env = {"DESTDIR"};
    launch.out = ChildOutput::file;
    launch.out_path = log.string();
    const ChildRun run = run_child(launch, INSTALL_LIMIT);
    if (!run.status.exited() || run.status.exit_code() != 0) {
        return testing::AssertionFailure() << "cmake --install into " << prefix.string()
                                           << " ended with " << run.status.text() << ":\n"
                                           << file_text(log) << run.err;
    }
    return testing::AssertionSuccess();
}

// binary with arguments and input_text on its standard input (at its end at once when empty),
// from the test's own folder, its output captured.
ChildRun run_console(const std::string& binary, const std::vector<std::string>& arguments,
                     const std::string& input_text = "") {
    Launch launch = console_launch(
        binary, input_text.empty() ? ChildInput::empty : ChildInput::text, input_text);
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    return run_child(launch, CONSOLE_LIMIT);
}

// binary with arguments, each of program's waits answered with a key.
CaptureRun run_window_program(const std::string& binary, const Program& program,
                              const std::string& working_dir,
                              const std::vector<std::string>& arguments = {}) {
    CaptureRequest request;
    request.binary = binary;
    request.script = answers_of(program);
    request.working_dir = working_dir;
    return run_captured(request, arguments);
}

// The installed program's run against the build-tree one's: same exit code 0, same events, the
// same pages pixel for pixel, and the same output.
void expect_same_run(const CaptureRun& installed, const CaptureRun& build) {
    ASSERT_EQ(build.status.text(), "exit code 0") << build.err;
    ASSERT_FALSE(build.pages.empty());
    EXPECT_EQ(installed.status.text(), "exit code 0") << installed.err;
    EXPECT_EQ(installed.events, build.events);
    ASSERT_EQ(installed.pages.size(), build.pages.size()) << installed.err;
    for (std::size_t i = 0; i < installed.pages.size(); ++i) {
        EXPECT_TRUE(same_page(installed.pages[i], build.pages[i], "page-" + std::to_string(i + 1)));
    }
    EXPECT_EQ(installed.out, build.out);
}

// One install for all the tests of a process: under <temporary>/prefix.
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<TemporaryFolder>("install-test");
        install_result_ = std::make_unique<testing::AssertionResult>(
            install_into(prefix(), root_->path() / "install.log"));
    }
    static void TearDownTestSuite() {
        install_result_.reset();
        root_.reset();
    }
    void SetUp() override { ASSERT_TRUE(*install_result_); }

    static fs::path prefix() { return root_->path() / "prefix"; }
    static fs::path installed(const std::string& name) { return prefix() / INSTALL_BIN_DIR / name; }

    // The installed nt-explore, through its launcher.
    static ChildRun explore(const std::vector<std::string>& arguments,
                            const std::string& input_text = "") {
        return run_console(installed("nt-explore").string(), arguments, input_text);
    }

    // The arguments of the installed nt-explore that run program's work with the program's own
    // numbers, as its help for the program names them ("Its own numbers: 4 3").
    static std::vector<std::string> own_numbers_of(const std::string& program) {
        const std::string help = explore({program, "--help"}).out;
        const std::string label = "Its own numbers: ";
        const std::size_t at = help.find(label);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no \"" << label << "\" in the help of " << program << ":\n" << help;
            return {program};
        }
        const std::size_t start = at + label.size();
        std::istringstream words(help.substr(start, help.find('\n', start) - start));
        std::vector<std::string> arguments{program};
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        return arguments;
    }

private:
    static std::unique_ptr<TemporaryFolder> root_;
    static std::unique_ptr<testing::AssertionResult> install_result_;
};

std::unique_ptr<TemporaryFolder> Installed::root_;
std::unique_ptr<testing::AssertionResult> Installed::install_result_;

const std::string ELF_MAGIC =
    "\x7f"
    "ELF";

std::string first_bytes(const fs::path& path, std::size_t count) {
    return file_text(path).substr(0, count);
}

bool executable(const fs::path& path) {
    return access(path.c_str(), X_OK) == 0;
}

// Every other program as it is under the bin folder; for residue_diagram and nt-explore a sh
// launcher there and the program itself in the libexec folder, and in the data folder times.ttf
// as a link to the font the build chose.
TEST_F(Installed, PutsEachProgramInPlace) {
    for (const Program& each : PROGRAM_TABLE) {
        const std::string name = each.name;
        if (name == "residue_diagram") {
            continue;
        }
        SCOPED_TRACE(name);
        EXPECT_EQ(first_bytes(installed(name), 4), ELF_MAGIC);
        EXPECT_TRUE(executable(installed(name)));
    }
    for (const char* const name : {"residue_diagram", "nt-explore"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(first_bytes(installed(name), 10), "#!/bin/sh\n");
        EXPECT_TRUE(executable(installed(name)));
        const fs::path program = prefix() / PROGRAM_DIR / name;
        EXPECT_EQ(first_bytes(program, 4), ELF_MAGIC);
        EXPECT_TRUE(executable(program));
    }

    const fs::path font = prefix() / FONT_DIR / "times.ttf";
    ASSERT_TRUE(fs::is_symlink(font));
    EXPECT_EQ(fs::read_symlink(font), fs::path(DEMOS_FONT));
    EXPECT_TRUE(fs::is_regular_file(font)) << "the link leads nowhere";
}

// With standard input at its end, each installed console program ends with status 0 and prints
// all that the build-tree program prints.
TEST_F(Installed, ConsoleProgramsPrintWhatTheBuildTreeOnesPrint) {
    for (const Program& program : programs_of_kind(ProgramKind::console)) {
        SCOPED_TRACE(program.name);
        const ChildRun build =
            run_child(console_launch(program.binary, ChildInput::empty), CONSOLE_LIMIT);
        ASSERT_EQ(build.status.text(), "exit code 0") << build.err;
        const ChildRun run = run_child(
            console_launch(installed(program.name).string(), ChildInput::empty), CONSOLE_LIMIT);
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_FALSE(run.out.empty());
        EXPECT_EQ(run.out, build.out);
        EXPECT_EQ(run.err, build.err);
    }
}

// Started in an empty folder of its own, each installed window program presents the pages that
// the build-tree program presents. For residue_diagram that takes the launcher: the labels are
// on the page only when times.ttf is found in the working directory.
TEST_F(Installed, WindowProgramsPresentTheBuildTreePagesFromAnyFolder) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun build = run_window_program(program.binary, program, program.run_dir);
        expect_same_run(run_window_program(installed(program.name).string(), program, ""), build);
    }
}

// The programs behind the launchers, started from any other folder, find no font and present
// nothing: the launchers' change of folder is what puts the labels on the pages above and below.
TEST_F(Installed, ResidueDiagramFindsNoFontWithoutItsLauncher) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> behind_launchers{
        {"residue_diagram", {}},
        {"nt-explore", own_numbers_of("residue_diagram")},
    };
    for (const auto& [name, arguments] : behind_launchers) {
        SCOPED_TRACE(name);
        const fs::path program = prefix() / PROGRAM_DIR / name;
        ASSERT_TRUE(executable(program));
        const CaptureRun run =
            run_window_program(program.string(), residue_diagram(), "", arguments);
        EXPECT_EQ(run.status.text(), "exit code 1");
        EXPECT_NE(run.err.find("cannot open the font times.ttf"), std::string::npos) << run.err;
        EXPECT_TRUE(run.pages.empty());
    }
}

// The installed nt-explore's usage is the build-tree one's, on standard output with status 0.
TEST_F(Installed, ExplorerPrintsItsUsage) {
    const ChildRun build = run_console(NT_EXPLORE, {"--help"});
    ASSERT_EQ(build.status.text(), "exit code 0") << build.err;
    ASSERT_EQ(build.out.rfind("usage: nt-explore ", 0), 0U) << build.out;
    const ChildRun run = explore({"--help"});
    EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
    EXPECT_EQ(run.out, build.out);
    EXPECT_EQ(run.err, "");
}

// With a console program's own numbers and one newline on standard input, the installed
// nt-explore prints what the installed program prints fed the same, and ends with status 0.
TEST_F(Installed, ExplorerRunsEachConsoleProgramsWork) {
    for (const Program& program : programs_of_kind(ProgramKind::console)) {
        SCOPED_TRACE(program.name);
        const ChildRun expected = run_console(installed(program.name).string(), {}, "\n");
        ASSERT_EQ(expected.status.text(), "exit code 0") << expected.err;
        ASSERT_FALSE(expected.out.empty());
        const ChildRun run = explore(own_numbers_of(program.name), "\n");
        EXPECT_EQ(run.status.text(), "exit code 0") << run.err;
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
    }
}

// Started in an empty folder of its own with a window program's own numbers, the installed
// nt-explore presents the build-tree program's pages: for residue_diagram's labels its launcher
// has to find times.ttf.
TEST_F(Installed, ExplorerPresentsEachWindowProgramsPagesFromAnyFolder) {
    for (const Program& program : programs_of_kind(ProgramKind::window)) {
        SCOPED_TRACE(program.name);
        const CaptureRun build = run_window_program(program.binary, program, program.run_dir);
        expect_same_run(run_window_program(installed("nt-explore").string(), program, "",
                                           own_numbers_of(program.name)),
                        build);
    }
}

// Numbers the explorer refuses end the installed one with status 2 before anything runs: one
// line saying why, then the usage, on standard error. Each argument reaches the program as it
// was given: "11 3,5,7" split at its blank would be a good n and primes.
TEST_F(Installed, ExplorerRefusesBadNumbersWithItsUsage) {
    const std::string usage = explore({"--help"}).out;
    ASSERT_FALSE(usage.empty());
    const std::vector<std::vector<std::string>> refused{
        {},
        {"no_such_program", "1"},
        {"totient_plot", "1001"},
        {"crt_factorial", "11 3,5,7"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ChildRun run = explore(arguments);
        EXPECT_EQ(run.status.text(), "exit code 2");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("nt-explore: ", 0), 0U) << run.err;
        const std::size_t reason_end = run.err.find('\n');
        EXPECT_EQ(run.err.substr(reason_end == std::string::npos ? 0 : reason_end), "\n\n" + usage);
    }
}

// The launcher finds the program and the font from where it lies itself: moving the whole
// installed tree, and starting the launcher through a link from another folder, change nothing.
TEST(InstalledTree, ResidueDiagramDrawsItsLabelsAfterTheTreeMoves) {
    const TemporaryFolder root("install-test");
    ASSERT_TRUE(install_into(root.path() / "installed", root.path() / "install.log"));
    const fs::path moved = root.path() / "moved";
    fs::rename(root.path() / "installed", moved);
    const fs::path launcher = moved / INSTALL_BIN_DIR / "residue_diagram";
    fs::create_directory(root.path() / "elsewhere");
    const fs::path link = root.path() / "elsewhere" / "residue_diagram";
    fs::create_symlink(launcher, link);

    const CaptureRun build =
        run_window_program(residue_diagram().binary, residue_diagram(), residue_diagram().run_dir);
    for (const fs::path& start : {launcher, link}) {
        SCOPED_TRACE(start.string());
        expect_same_run(run_window_program(start.string(), residue_diagram(), ""), build);
    }
}

// The installed nt-explore reads its French catalog from the locale folder of the install, which
// it finds from its own place: also once the whole installed tree has moved, started through a
// link from another folder.
TEST(InstalledTree, ExplorerSpeaksFrenchFromItsInstalledCatalogAfterTheTreeMoves) {
    const TemporaryFolder root("install-test");
    ASSERT_TRUE(install_into(root.path() / "installed", root.path() / "install.log"));
    const fs::path catalog =
        fs::path(INSTALL_LOCALE_DIR) / "fr" / "LC_MESSAGES" / (std::string(TEXT_DOMAIN) + ".mo");
    EXPECT_TRUE(fs::is_regular_file(root.path() / "installed" / catalog)) << catalog;
    const fs::path moved = root.path() / "moved";
    fs::rename(root.path() / "installed", moved);
    const fs::path launcher = moved / INSTALL_BIN_DIR / "nt-explore";
    fs::create_directory(root.path() / "elsewhere");
    const fs::path link = root.path() / "elsewhere" / "nt-explore";
    fs::create_symlink(launcher, link);
    for (const fs::path& start : {launcher, link}) {
        SCOPED_TRACE(start.string());
        Launch launch = console_launch(start.string(), ChildInput::empty);
        launch.argv.emplace_back("totient_plot");
        launch.unset_env = {"LC_ALL", "LC_MESSAGES"};
        launch.set_env = {"LANG=C.UTF-8", "LANGUAGE=fr"};
        const ChildRun run = run_child(launch, CONSOLE_LIMIT);
        EXPECT_EQ(run.status.text(), "exit code 2");
        EXPECT_EQ(
            run.err.substr(0, run.err.find('\n')),
            "nt-explore\u00A0: totient_plot attend un seul nombre N, compris entre 2 et 1000");
    }
}

}  // namespace
