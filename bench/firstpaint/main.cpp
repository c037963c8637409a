// The menu's start as a desktop sees it, against a bare frameless Qt window showing the same background.
// Usage: tavimor_menu_bench MENU_PROGRAM BARE_PROGRAM [ROUNDS]
// bench/run_menu_bench.sh gives it a display server of its own and private settings folders.
//
// Both sides are started whole (fork and exec) in the same environment, alternating, and their first
// paint is taken from the display server: the moment the DAMAGE reports since their window was mapped
// cover all of it. The server also tells where the time went: when the toolkit connected, when the window
// was made and when it was mapped. Each side also gives its resident memory 2 s after its start and its
// peak; one more run of the menu gives its idle CPU and the CPU of one car animation started by a click on
// a category tab. A child that fails, ends early or never paints makes the whole benchmark fail, with no
// figures.
#include "../BenchResult.h"
#include "Child.h"
#include "DisplayObserver.h"
#include "Spread.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Without a compositing manager (none runs here) the menu has no shadow window and takes the whole
// 738 x 498 picture in its outline; the bare window shows the same picture whole.
constexpr int WindowWidth = 738;
constexpr int WindowHeight = 498;
constexpr double PaintTimeoutSeconds = 15;
// Past the menu's deferred start (300 ms after showing) and its car animation (480 ms): the memory of
// the ready menu.
constexpr double MemoryAtSeconds = 2.0;
constexpr double IdleSeconds = 10;
constexpr double PaintRatioTarget = 1.00;
constexpr double MemoryDifferenceTargetMiB = 6;
constexpr double IdleCpuTargetPercent = 0.5;
constexpr double AnimationCpuTargetPercent = 10;
// The category tab AB and the car picture, in window coordinates: the controls keep their places in the
// picture, 9 pixels in from the outline's edges.
constexpr int TabAbX = 119;
constexpr int TabAbY = 114;
constexpr DisplayObserver::Rect CarPicture{9, 135, 429, 180};

struct Run {
    /// Milliseconds from the start: the toolkit connected, the window was made, mapped, drawn whole.
    double connectedMs, createdMs, mappedMs, paintMs;
    double residentMiB;                            ///< At MemoryAtSeconds after the start,
    double anonymousMiB, fileBackedMiB, sharedMiB; ///< and its parts then.
    double peakMiB;
};

Run Measure(DisplayObserver& display, const std::string& program) {
    Child child(program);
    const DisplayObserver::Phases phases =
        display.waitForFirstPaint(child, WindowWidth, WindowHeight, PaintTimeoutSeconds);
    const double untilMemory = child.startedAt() + MemoryAtSeconds - MonotonicSeconds();
    if (untilMemory > 0)
        display.watch(child, untilMemory);
    const Child::Resident resident = child.resident();
    const Child::Ended ended = child.end();
    const auto since = [&child](double at) { return (at - child.startedAt()) * 1000; };
    return {since(phases.connected),
            since(phases.created),
            since(phases.mapped),
            since(phases.drawn),
            double(resident.total) / 1024,
            double(resident.anonymous) / 1024,
            double(resident.fileBacked) / 1024,
            double(resident.shared) / 1024,
            double(ended.peakKiB) / 1024};
}

struct MenuCpu {
    double idleSeconds;
    double animationCpuSeconds;
    double animationWallSeconds;
};

MenuCpu MeasureMenuCpu(DisplayObserver& display, const std::string& menu) {
    Child child(menu);
    display.waitForFirstPaint(child, WindowWidth, WindowHeight, PaintTimeoutSeconds);
    // The buttons come on and the first car animation plays before the menu idles.
    display.watch(child, 2.0);
    const double idleFrom = child.cpuSeconds();
    display.watch(child, IdleSeconds);
    const double idle = child.cpuSeconds() - idleFrom;

    // The pointer rests on the tab first, so lighting it up is not counted as the animation's.
    display.pointAt(TabAbX, TabAbY);
    display.watch(child, 0.5);
    const double cpuFrom = child.cpuSeconds();
    const double clickedAt = MonotonicSeconds();
    display.clickLeft();
    double firstFrame = 0, lastFrame = 0, cpuAtLastFrame = 0;
    display.watch(child, 1.5, [&](const DisplayObserver::Rect& area, double at) {
        if (!area.intersects(CarPicture))
            return;
        if (firstFrame == 0)
            firstFrame = at;
        lastFrame = at;
        cpuAtLastFrame = child.cpuSeconds();
    });
    // Eight frames over 480 ms follow the click; fewer means the click did not start the animation.
    if (lastFrame - firstFrame < 0.4)
        throw std::runtime_error("a click on the category tab did not play the car animation");
    child.end();
    return {idle, cpuAtLastFrame - cpuFrom, lastFrame - clickedAt};
}

/// One figure of every run, `of` picking it.
template <typename Pick> std::vector<double> Each(const std::vector<Run>& runs, Pick of) {
    std::vector<double> figures;
    for (const Run& run : runs)
        figures.push_back(of(run));
    return figures;
}

double MedianOf(const std::vector<Run>& runs, double (*of)(const Run&)) {
    return Spread(Each(runs, of)).median;
}

/// Where the time of a start goes, one line a phase, the bare window's median beside the menu's. The
/// medians of the phases need not add up to the median of the whole.
void PrintPhases(const std::vector<Run>& bare, const std::vector<Run>& menu) {
    struct Phase {
        const char* name;
        double (*of)(const Run&);
    };
    static const Phase phases[] = {
        {"start to the toolkit's connection", [](const Run& r) { return r.connectedMs; }},
        {"connection to the window made", [](const Run& r) { return r.createdMs - r.connectedMs; }},
        {"window made to mapped", [](const Run& r) { return r.mappedMs - r.createdMs; }},
        {"mapped to drawn whole", [](const Run& r) { return r.paintMs - r.mappedMs; }},
        {"start to drawn whole", [](const Run& r) { return r.paintMs; }},
    };
    std::printf("where the time goes, medians in ms:          bare    menu\n");
    for (const Phase& phase : phases)
        std::printf("  %-40s %6.1f  %6.1f\n", phase.name, MedianOf(bare, phase.of), MedianOf(menu, phase.of));
}

// The 1-minute load average: other work on the machine stretches both sides, but not evenly.
std::string LoadAverage() {
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    double load = -1;
    if (file) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    char text[32];
    std::snprintf(text, sizeof text, load < 0 ? "unknown" : "%.2f", load);
    return text;
}

int Report(const std::string& menu, const std::string& bare, int rounds) {
    const std::string loadBefore = LoadAverage();
    DisplayObserver display;
    // Unmeasured first starts fill the file caches and write the menu's settings file.
    Measure(display, bare);
    Measure(display, menu);

    std::vector<Run> bareRuns, menuRuns;
    std::vector<double> roundRatios;
    for (int round = 0; round < rounds; ++round) {
        // Alternating which side goes first keeps a slow moment of the machine from favouring either.
        if (round % 2 == 0) {
            bareRuns.push_back(Measure(display, bare));
            menuRuns.push_back(Measure(display, menu));
        } else {
            menuRuns.push_back(Measure(display, menu));
            bareRuns.push_back(Measure(display, bare));
        }
        roundRatios.push_back(menuRuns.back().paintMs / bareRuns.back().paintMs);
        std::fprintf(stderr, "round %d: bare %.1f ms, menu %.1f ms\n", round + 1, bareRuns.back().paintMs,
                     menuRuns.back().paintMs);
    }
    const MenuCpu cpu = MeasureMenuCpu(display, menu);

    const auto paint = [](const Run& r) { return r.paintMs; };
    const auto resident = [](const Run& r) { return r.residentMiB; };
    const auto peak = [](const Run& r) { return r.peakMiB; };
    const Spread barePaint(Each(bareRuns, paint)), menuPaint(Each(menuRuns, paint)), ratio(roundRatios);
    const Spread bareMemory(Each(bareRuns, resident)), menuMemory(Each(menuRuns, resident));
    const Spread barePeak(Each(bareRuns, peak)), menuPeak(Each(menuRuns, peak));
    const double paintRatio = menuPaint.median / barePaint.median;
    const double memoryDifference = menuMemory.median - bareMemory.median;
    const double idlePercent = cpu.idleSeconds / IdleSeconds * 100;
    const double animationPercent = cpu.animationCpuSeconds / cpu.animationWallSeconds * 100;
    const auto verdict = [](bool met) { return met ? "met" : "MISSED"; };

    std::printf("first paint, ms from exec to the whole window drawn (%d rounds):\n", rounds);
    std::printf("  bare  %s\n", barePaint.text(1).c_str());
    std::printf("  menu  %s\n", menuPaint.text(1).c_str());
    std::printf("  ratio of the medians %.2f (target <= %.2f, %s); per round %s\n", paintRatio,
                PaintRatioTarget, verdict(paintRatio <= PaintRatioTarget), ratio.text(2).c_str());
    PrintPhases(bareRuns, menuRuns);
    std::printf("resident memory %.0f s after the start, MiB:\n", MemoryAtSeconds);
    std::printf("  bare  %s\n", bareMemory.text(1).c_str());
    std::printf("  menu  %s\n", menuMemory.text(1).c_str());
    std::printf("  difference of the medians %.1f MiB (target <= %.0f, %s)\n", memoryDifference,
                MemoryDifferenceTargetMiB, verdict(memoryDifference <= MemoryDifferenceTargetMiB));
    std::printf(
        "  of it, medians in MiB (bare / menu): the process's own pages %.1f / %.1f, pages of files it maps "
        "(programs, libraries, fonts, the menu's stored pictures) %.1f / %.1f, shared memory %.1f / %.1f\n",
        MedianOf(bareRuns, [](const Run& r) { return r.anonymousMiB; }),
        MedianOf(menuRuns, [](const Run& r) { return r.anonymousMiB; }),
        MedianOf(bareRuns, [](const Run& r) { return r.fileBackedMiB; }),
        MedianOf(menuRuns, [](const Run& r) { return r.fileBackedMiB; }),
        MedianOf(bareRuns, [](const Run& r) { return r.sharedMiB; }),
        MedianOf(menuRuns, [](const Run& r) { return r.sharedMiB; }));
    std::printf("peak memory, MiB: bare %s; menu %s\n", barePeak.text(1).c_str(), menuPeak.text(1).c_str());
    std::printf("idle CPU of the ready menu over %.0f s: %.3f %% (target < %.1f %%, %s)\n", IdleSeconds,
                idlePercent, IdleCpuTargetPercent, verdict(idlePercent < IdleCpuTargetPercent));
    std::printf("car animation after a click: %.1f ms CPU over %.0f ms, %.1f %% (target < %.0f %%, %s)\n",
                cpu.animationCpuSeconds * 1000, cpu.animationWallSeconds * 1000, animationPercent,
                AnimationCpuTargetPercent, verdict(animationPercent < AnimationCpuTargetPercent));
    PrintResult("menu: first paint against a bare window", Figure(paintRatio, 2, " x"), "<= 1.00 x",
                paintRatio <= PaintRatioTarget);
    PrintResult("menu: memory at 2 s over a bare window", Figure(memoryDifference, 1, " MiB"), "<= 6 MiB",
                memoryDifference <= MemoryDifferenceTargetMiB);
    PrintResult("menu: idle CPU", Figure(idlePercent, 3, " %"), "< 0.5 %",
                idlePercent < IdleCpuTargetPercent);
    PrintResult("menu: CPU of the car animation", Figure(animationPercent, 1, " %"), "< 10 %",
                animationPercent < AnimationCpuTargetPercent);
    std::printf("machine load (1-minute average) before and after: %s, %s\n", loadBefore.c_str(),
                LoadAverage().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s MENU_PROGRAM BARE_PROGRAM [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc == 4 ? std::atoi(argv[3]) : 15;
    if (rounds < 1) {
        std::fprintf(stderr, "ROUNDS must be a positive number\n");
        return 2;
    }
    try {
        return Report(argv[1], argv[2], rounds);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "menu benchmark FAILED: %s\n", failure.what());
        return 1;
    }
}
