// Installs the build into a temporary prefix, the way a user runs cmake --install, and runs each
// installed program from a folder that has nothing to do with the build: every one must do what
// the same program does in the build tree, residue_diagram with its labels drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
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

// Where the installed residue_diagram keeps the program itself and its font.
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

CaptureRun run_window_program(const std::string& binary, const Program& program,
                              const std::string& working_dir) {
    return run_captured(binary, answers_of(program), working_dir);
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

// Every other program as it is under the bin folder; for residue_diagram a sh launcher there, the
// program itself in the libexec folder, and in the data folder times.ttf as a link to the font
// the build chose.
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

// The program behind the launcher, started from any other folder, finds no font and presents
// nothing: the launcher's change of folder is what puts the labels on the page above.
TEST_F(Installed, ResidueDiagramFindsNoFontWithoutItsLauncher) {
    const fs::path program = prefix() / PROGRAM_DIR / "residue_diagram";
    ASSERT_TRUE(executable(program));
    const CaptureRun run = run_window_program(program.string(), residue_diagram(), "");
    EXPECT_NE(run.status.text(), "exit code 0");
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

    const CaptureRun build =
        run_window_program(residue_diagram().binary, residue_diagram(), residue_diagram().run_dir);
    for (const fs::path& start : {launcher, link}) {
        SCOPED_TRACE(start.string());
        expect_same_run(run_window_program(start.string(), residue_diagram(), ""), build);
    }
}

}  // namespace
