// The three window programs as the robustness tests run them.
#pragma once

struct WindowProgram {
    const char* name;
    const char* path;
    int waits;
    const char* working_dir;  // "" for a fresh folder; residue_diagram needs its font's folder
};

inline constexpr WindowProgram WINDOW_PROGRAMS[] = {
    {"matrix_powers", MATRIX_POWERS_PATH, 2, ""},
    {"totient_plot", TOTIENT_PLOT_PATH, 2, ""},
    {"residue_diagram", RESIDUE_DIAGRAM_PATH, 1, RESIDUE_DIAGRAM_DIR},
};
