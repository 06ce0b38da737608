// Installs the build into a temporary prefix, the way a user runs cmake --install, and runs each
// installed program from a folder that has nothing to do with the build: every one must do what
// the same program does in the build tree, residue_diagram with its labels drawn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console_run.h"
#include "page_capture.h"

namespace fs = std::filesystem;

namespace {

struct ConsoleProgram {
    const char* name;
    const char* build_path;
};

const ConsoleProgram CONSOLE_PROGRAMS[] = {
    {"crt_solve", CRT_SOLVE_PATH},
    {"crt_factorial", CRT_FACTORIAL_PATH},
    {"crt_factorial_real", CRT_FACTORIAL_REAL_PATH},
};

struct WindowProgram {
    const char* name;
    const char* build_path;
    const char* build_run_dir;  // where the build-tree program runs; "" for any empty folder
    int waits;
};

const WindowProgram WINDOW_PROGRAMS[] = {
    {"totient_plot", TOTIENT_PLOT_PATH, "", 2},
    {"matrix_powers", MATRIX_POWERS_PATH, "", 2},
    // The build puts times.ttf beside the program, and the program opens it from its working
    // directory.
    {"residue_diagram", RESIDUE_DIAGRAM_PATH, RESIDUE_DIAGRAM_DIR, 1},
};

const WindowProgram& residue_diagram() {
    return WINDOW_PROGRAMS[2];
}

// Where the installed residue_diagram keeps the program itself and its font.
const fs::path PROGRAM_DIR = fs::path(INSTALL_LIBEXEC_DIR) / "number-theory-demos";
const fs::path FONT_DIR = fs::path(INSTALL_DATA_DIR) / "number-theory-demos";

std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// cmake --install of the build into prefix, its output going to log. DESTDIR is left out of
// its environment, so that nothing lands outside prefix.
testing::AssertionResult install_into(const fs::path& prefix, const fs::path& log) {
    std::vector<std::string> argv{CMAKE_COMMAND_PATH, "--install", BUILD_DIR, "--prefix",
                                  prefix.string()};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("DESTDIR=", 0) != 0) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, args.front(), &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return testing::AssertionFailure() << "cannot start " << CMAKE_COMMAND_PATH;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return testing::AssertionFailure()
               << "cmake --install into " << prefix.string() << " failed:\n"
               << file_text(log);
    }
    return testing::AssertionSuccess();
}

CaptureRun run_window_program(const std::string& binary, const WindowProgram& program,
                              const std::string& working_dir) {
    return run_captured(binary,
                        std::vector<std::string>(static_cast<std::size_t>(program.waits), "key"),
                        working_dir);
}

// The installed program's run against the build-tree one's: same status 0, same events, the same
// pages pixel for pixel, and the same output.
void expect_same_run(const CaptureRun& installed, const CaptureRun& build) {
    ASSERT_EQ(build.exit_status, 0) << build.err;
    ASSERT_FALSE(build.pages.empty());
    EXPECT_EQ(installed.exit_status, 0) << installed.err;
    EXPECT_EQ(installed.events, build.events);
    ASSERT_EQ(installed.pages.size(), build.pages.size()) << installed.err;
    for (std::size_t i = 0; i < installed.pages.size(); ++i) {
        EXPECT_EQ(installed.pages[i].rgb, build.pages[i].rgb)
            << "page " << i + 1 << ": " << describe_differences(installed.pages[i], build.pages[i]);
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

// Five programs as they are under the bin folder; for residue_diagram a sh launcher there, the
// program itself in the libexec folder, and in the data folder times.ttf as a link to the font
// the build chose.
TEST_F(Installed, PutsEachProgramInPlace) {
    for (const char* name :
         {"crt_solve", "crt_factorial", "crt_factorial_real", "matrix_powers", "totient_plot"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(first_bytes(installed(name), 4), ELF_MAGIC);
        EXPECT_TRUE(executable(installed(name)));
    }
    EXPECT_EQ(first_bytes(installed("residue_diagram"), 10), "#!/bin/sh\n");
    EXPECT_TRUE(executable(installed("residue_diagram")));
    const fs::path program = prefix() / PROGRAM_DIR / "residue_diagram";
    EXPECT_EQ(first_bytes(program, 4), ELF_MAGIC);
    EXPECT_TRUE(executable(program));

    const fs::path font = prefix() / FONT_DIR / "times.ttf";
    ASSERT_TRUE(fs::is_symlink(font));
    EXPECT_EQ(fs::read_symlink(font), fs::path(RESIDUE_DIAGRAM_FONT));
    EXPECT_TRUE(fs::is_regular_file(font)) << "the link leads nowhere";
}

// With standard input at its end, each installed console program ends with status 0 and prints
// all that the build-tree program prints.
TEST_F(Installed, ConsoleProgramsPrintWhatTheBuildTreeOnesPrint) {
    for (const ConsoleProgram& program : CONSOLE_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun build = run_program(program.build_path, Input::at_end_of_file);
        ASSERT_EQ(build.exit_status, 0) << build.err;
        const ProgramRun run = run_program(installed(program.name).string(), Input::at_end_of_file);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_FALSE(run.out.empty());
        EXPECT_EQ(run.out, build.out);
        EXPECT_EQ(run.err, build.err);
    }
}

// Started in an empty folder of its own, each installed window program presents the pages that
// the build-tree program presents. For residue_diagram that takes the launcher: the labels are
// on the page only when times.ttf is found in the working directory.
TEST_F(Installed, WindowProgramsPresentTheBuildTreePagesFromAnyFolder) {
    for (const WindowProgram& program : WINDOW_PROGRAMS) {
        SCOPED_TRACE(program.name);
        const CaptureRun build =
            run_window_program(program.build_path, program, program.build_run_dir);
        expect_same_run(run_window_program(installed(program.name).string(), program, ""), build);
    }
}

// The program behind the launcher, started from any other folder, finds no font and presents
// nothing: the launcher's change of folder is what puts the labels on the page above.
TEST_F(Installed, ResidueDiagramFindsNoFontWithoutItsLauncher) {
    const fs::path program = prefix() / PROGRAM_DIR / "residue_diagram";
    ASSERT_TRUE(executable(program));
    const CaptureRun run = run_window_program(program.string(), residue_diagram(), "");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_TRUE(run.pages.empty());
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

    const CaptureRun build = run_window_program(residue_diagram().build_path, residue_diagram(),
                                                residue_diagram().build_run_dir);
    for (const fs::path& start : {launcher, link}) {
        SCOPED_TRACE(start.string());
        expect_same_run(run_window_program(start.string(), residue_diagram(), ""), build);
    }
}

}  // namespace
