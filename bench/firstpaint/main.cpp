// The menu's start as a desktop sees it, against a bare frameless Qt window showing the same background.
// Usage: tavimor_menu_bench MENU_PROGRAM BARE_PROGRAM [ROUNDS]
// bench/run_menu_bench.sh gives it a display server of its own and private settings folders.
//
// Both sides are started whole (fork and exec) in the same environment, alternating, and their first
// paint is taken from the display server: the moment the DAMAGE reports since their window was mapped
// cover all of it. Each side also gives its peak resident memory; one more run of the menu gives its
// idle CPU and the CPU of one car animation started by a click on a category tab. A child that fails,
// ends early or never paints makes the whole benchmark fail, with no figures.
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
// Long enough for the menu's deferred start (300 ms after showing) and its car animation (480 ms), so
// the peak memory is that of the ready menu.
constexpr double HoldAfterPaintSeconds = 1.0;
constexpr double IdleSeconds = 10;
constexpr double PaintRatioTarget = 1.15;
constexpr double MemoryDifferenceTargetMiB = 12;
constexpr double IdleCpuTargetPercent = 0.5;
constexpr double AnimationCpuTargetPercent = 10;
// The category tab AB and the car picture, in window coordinates: the controls keep their places in the
// picture, 9 pixels in from the outline's edges.
constexpr int TabAbX = 119;
constexpr int TabAbY = 114;
constexpr DisplayObserver::Rect CarPicture{9, 135, 429, 180};

struct Run {
    double paintMs;
    double peakMiB;
};

Run Measure(DisplayObserver& display, const std::string& program) {
    Child child(program);
    const double painted = display.waitForFirstPaint(child, WindowWidth, WindowHeight, PaintTimeoutSeconds);
    display.watch(child, HoldAfterPaintSeconds);
    const Child::Ended ended = child.end();
    return {(painted - child.startedAt()) * 1000, double(ended.peakKiB) / 1024};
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

std::vector<double> PaintTimes(const std::vector<Run>& runs) {
    std::vector<double> times;
    for (const Run& run : runs)
        times.push_back(run.paintMs);
    return times;
}

std::vector<double> PeakMemory(const std::vector<Run>& runs) {
    std::vector<double> memory;
    for (const Run& run : runs)
        memory.push_back(run.peakMiB);
    return memory;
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

    const Spread barePaint(PaintTimes(bareRuns)), menuPaint(PaintTimes(menuRuns)), ratio(roundRatios);
    const Spread bareMemory(PeakMemory(bareRuns)), menuMemory(PeakMemory(menuRuns));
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
    std::printf("peak memory, MiB:\n");
    std::printf("  bare  %s\n", bareMemory.text(1).c_str());
    std::printf("  menu  %s\n", menuMemory.text(1).c_str());
    std::printf("  difference of the medians %.1f MiB (target <= %.0f, %s)\n", memoryDifference,
                MemoryDifferenceTargetMiB, verdict(memoryDifference <= MemoryDifferenceTargetMiB));
    std::printf("idle CPU of the ready menu over %.0f s: %.3f %% (target < %.1f %%, %s)\n", IdleSeconds,
                idlePercent, IdleCpuTargetPercent, verdict(idlePercent < IdleCpuTargetPercent));
    std::printf("car animation after a click: %.1f ms CPU over %.0f ms, %.1f %% (target < %.0f %%, %s)\n",
                cpu.animationCpuSeconds * 1000, cpu.animationWallSeconds * 1000, animationPercent,
                AnimationCpuTargetPercent, verdict(animationPercent < AnimationCpuTargetPercent));
    PrintResult("menu: first paint against a bare window", Figure(paintRatio, 2, " x"), "<= 1.15 x",
                paintRatio <= PaintRatioTarget);
    PrintResult("menu: peak memory over a bare window", Figure(memoryDifference, 1, " MiB"), "<= 12 MiB",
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
