// Plots Euler's totient phi(n) and its running sum for n = 1 to 100 on two pages, and prints the
// prime factorisation of every n from 2 to 100 on the way.
#include "totient_plot/pages.h"

using namespace totient_plot;

int main() {
    last_n = PROGRAM_LAST_N;
    return run_totient_plot();
}
