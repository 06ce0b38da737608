// Nanoseconds per pixel of the raster operations, each beside a floor loop that stores the same
// pixels with nothing else to do, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "raster/raster.h"

namespace {

constexpr Uint32 INK = 0x00123456;

SDL_Surface* make_page() {
    static SDL_Surface* page = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32,
                                                    0x00FF0000U, 0x0000FF00U, 0x000000FFU, 0);
    screen = page;
    return page;
}

Uint32* pixels() {
    return static_cast<Uint32*>(screen->pixels);
}

// The offsets of every pixel a drawing stores, read back from the page: the floor stores the
// same pixels, in the same number, from a plain list.
std::vector<int> stored_offsets(void (*draw)()) {
    SDL_FillRect(screen, nullptr, 0);
    draw();
    std::vector<int> offsets;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
        if (pixels()[i] != 0) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

// Long lines in the eight octants, each from the centre of the page out to its border.
constexpr int LINE_ENDS[][2] = {{799, 400}, {700, 599}, {100, 599}, {0, 400},
                                {0, 200},   {100, 0},   {700, 0},   {799, 200}};

void draw_octant_lines() {
    for (const auto& end : LINE_ENDS) {
        draw_line(400, 300, end[0], end[1], INK);
    }
}

long line_pixel_count() {
    long count = 0;
    for (const auto& end : LINE_ENDS) {
        const int dx = end[0] - 400 < 0 ? 400 - end[0] : end[0] - 400;
        const int dy = end[1] - 300 < 0 ? 300 - end[1] : end[1] - 300;
        count += (dx > dy ? dx : dy) + 1;
    }
    return count;
}

void small_discs() {
    for (int i = 0; i < 100; ++i) {
        fill_disc(30 + 6 * i, 300, 2, INK);
    }
}

void large_disc() {
    fill_disc(400, 300, 100, INK);
}

void circle() {
    draw_circle(400, 300, 250, INK);
}

// Pixels a disc stores, counting the repeated spans on the same row as it does.
long disc_stores(int r, int discs) {
    long per_disc = 4;  // the two plots before the walk and the two after it
    int a = 0;
    int b = r;
    int e = 0;
    while (b > 0) {
        const int ex = e + 2 * a + 1;
        const int ey = e - 2 * b + 1;
        if ((ex < 0 ? -ex : ex) < (ey < 0 ? -ey : ey)) {
            ++a;
            e = ex;
        } else {
            --b;
            e = ey;
        }
        per_disc += 2 * (2 * a + 1);
    }
    return per_disc * discs;
}

void bm_shape(benchmark::State& state, void (*draw)(), long stores) {
    make_page();
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(
        static_cast<double>(stores),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bm_floor(benchmark::State& state, void (*draw)(), long stores) {
    make_page();
    const std::vector<int> offsets = stored_offsets(draw);
    // Replays the list as often as the shape stores pixels, so both sides store as many.
    const long rounds = stores / static_cast<long>(offsets.size());
    const long rest = stores % static_cast<long>(offsets.size());
    for (auto _ : state) {
        Uint32* page = pixels();
        for (long round = 0; round < rounds; ++round) {
            for (const int offset : offsets) {
                page[offset] = INK;
            }
        }
        for (long i = 0; i < rest; ++i) {
            page[offsets[static_cast<std::size_t>(i)]] = INK;
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(
        static_cast<double>(stores),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Collects ns_per_pixel by benchmark name so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("ns_per_pixel");
            if (it != run.counters.end()) {
                ns_per_pixel[run.benchmark_name()] = it->second.value;
            }
        }
    }
    std::map<std::string, double> ns_per_pixel;
};

struct Shape {
    const char* name;
    void (*draw)();
    long stores;
};

}  // namespace

int main(int argc, char** argv) {
    const Shape shapes[] = {
        {"draw_line/octants", draw_octant_lines, line_pixel_count()},
        {"fill_disc/r=2", small_discs, disc_stores(2, 100)},
        {"fill_disc/r=100", large_disc, disc_stores(100, 1)},
        {"draw_circle/r=250", circle, 0},
    };
    std::vector<Shape> measured(std::begin(shapes), std::end(shapes));
    make_page();
    // The circle stores each of its pixels once or twice; count its stores from the page.
    measured[3].stores = static_cast<long>(stored_offsets(circle).size());
    for (const Shape& s : measured) {
        benchmark::RegisterBenchmark((std::string(s.name) + "/shape").c_str(), bm_shape, s.draw,
                                     s.stores);
        benchmark::RegisterBenchmark((std::string(s.name) + "/floor").c_str(), bm_floor, s.draw,
                                     s.stores);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-22s %12s %12s %8s\n", "raster operation", "ns/pixel", "floor", "ratio");
    for (const Shape& s : measured) {
        const double shape = 1e9 * reporter.ns_per_pixel[std::string(s.name) + "/shape"];
        const double floor = 1e9 * reporter.ns_per_pixel[std::string(s.name) + "/floor"];
        std::printf("%-22s %12.3f %12.3f %7.2fx\n", s.name, shape, floor,
                    floor > 0 ? shape / floor : 0.0);
    }
    return 0;
}
