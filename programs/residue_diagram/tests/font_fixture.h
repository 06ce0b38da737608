// What the tests that run residue_diagram on a font of their own share: the font the build
// places, a folder's times.ttf written from bytes derived from it, and what a refused font must
// give.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "page_capture.h"
#include "program.h"

inline const Program& diagram_program() {
    return program_named("residue_diagram");
}

// The font the build put beside the program as times.ttf, and its bytes.
inline std::string font_path() {
    return (std::filesystem::path(diagram_program().run_dir) / "times.ttf").string();
}
inline std::string font_bytes() {
    return file_text(font_path());
}

inline void write_font(const std::filesystem::path& folder, const std::string& bytes) {
    std::ofstream out(folder / "times.ttf", std::ios::binary);
    out << bytes;
}

// A font the program refuses: exit code 1 before anything is presented or waited for, nothing on
// standard output, and one line on standard error that names times.ttf and holds reason.
inline void expect_font_refused(const CaptureRun& run, const std::string& reason) {
    EXPECT_EQ(run.status.text(), "exit code 1") << run.err;
    EXPECT_EQ(run.events, std::vector<std::string>{});
    EXPECT_TRUE(run.pages.empty());
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("residue_diagram: cannot open the font times.ttf: "))
        << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    // Where it looked, and how to start it where its font is.
    EXPECT_NE(run.err.find(" (looked for it in /"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bash scripts/run.sh residue_diagram)"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}
