// Start to logged in: the window built and started against the simulator, a
// process of its own on 127.0.0.1, until the console shows the configuration
// prompt after the login script. Measured as this process's CPU time since it
// started, less what launching the simulator cost, so the simulator's work
// and its pauses do not count.
#include "support/Goals.h"
#include "support/WindowRig.h"
#include "ui/ConsoleView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

pid_t g_sim = 0;
quint16 g_port = 0;
double g_launchMs = 0; // CPU of this process spent launching the simulator

// Starts the simulator on a free port and reads the port it reports.
bool launchSimulator()
{
    const double before = processCpuMs();
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char program[] = OLT_SIM_PATH;
    char portOption[] = "--port=0";
    char *argv[] = {program, portOption, nullptr};
    const int spawned = posix_spawn(&g_sim, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0)
        return false;
    FILE *in = fdopen(out[0], "r");
    char line[256] = {};
    unsigned port = 0;
    const bool read = in && std::fgets(line, sizeof line, in) &&
                      std::sscanf(line, "olt-sim listening on 127.0.0.1:%u", &port) == 1;
    g_port = quint16(port);
    g_launchMs = processCpuMs() - before;
    return read && port != 0;
}

void stopSimulator()
{
    if (g_sim > 0) {
        kill(g_sim, SIGTERM);
        waitpid(g_sim, nullptr, 0);
    }
}

// One run per process: start-up happens once.
void BM_StartToLoggedIn(benchmark::State &state)
{
    const QString prompt = QStringLiteral("(config)#");
    olt::test::WindowRig rig;
    double loggedInMs = -1;
    for (auto _ : state) {
        rig.pointAt(g_port);
        if (!rig.build().startUp())
            state.SkipWithError("start-up ended the program");
        else if (!rig.show())
            state.SkipWithError("window not shown");
        const olt::ui::ConsoleView &console = rig.consoleView();
        // The login script ends in "switch language-mode" and its prompt;
        // logged in is the last change of the console before it stays at the
        // prompt for half a second.
        QString last;
        QElapsedTimer quiet;
        quiet.start();
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < 20000) {
            QTest::qWait(2);
            const QString now = console.toPlainText();
            if (now != last) {
                last = now;
                quiet.restart();
                if (now.trimmed().endsWith(prompt))
                    loggedInMs = processCpuMs();
            } else if (quiet.elapsed() > 500 && now.trimmed().endsWith(prompt) &&
                       now.contains(QStringLiteral("switch language-mode"))) {
                break;
            }
        }
    }
    if (loggedInMs < 0)
        state.SkipWithError("never logged in");
    state.counters["cpu_ms"] = loggedInMs - g_launchMs;
    state.counters["launch_ms"] = g_launchMs;
}
BENCHMARK(BM_StartToLoggedIn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

} // namespace

int main(int argc, char **argv)
{
    if (!launchSimulator()) {
        std::fprintf(stderr, "bench_startup: the simulator did not start\n");
        stopSimulator();
        return 1;
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        status = olt::bench::runWithGoals(
            argc, argv,
            {{"BM_StartToLoggedIn", "", 300, "start to logged in, console CPU ms", "cpu_ms"}},
            false);
    }
    stopSimulator();
    return status;
}
