#pragma once
// The main of a benchmark that drives widgets: offscreen unless a platform is set, a settings
// file of its own (windows and panels store their layout), then the benchmarks; or, in a process
// the binary started for a piece of work it measures, that work.
#include "FreshProcessPeak.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

inline int RunWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("MORAVEX_SETTINGS", QDir(settings.path()).filePath("registry.ini").toUtf8());
    QApplication app(argc, argv);
    if (const std::optional<int> exitCode = RunFreshProcessWork(argc, argv))
        return *exitCode;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
