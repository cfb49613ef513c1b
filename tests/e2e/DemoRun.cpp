/*
 * Starts a program as a child process in a private scratch directory and gathers what it leaves
 * behind. Run writes the script file and builds the automation options, then hands over to RunRaw,
 * which sets up arguments and environment, spawns, waits and reads back the captured output. Run
 * then adds the form and screenshot. Both share the runs_ counter, which numbers the files so that
 * successive runs of one runner keep theirs apart.
 */
#include "tests/e2e/DemoRun.h"

#include <fcntl.h>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace {

// Yields an empty string when the file cannot be opened; binary mode keeps the bytes as written.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        // Splits at the first '=', so A=b=c gives name A and value b=c; keying by name lets a
        // change replace an entry instead of duplicating it.
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            env[name] = *value;
        } else {
            env.erase(name);
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : env) out.push_back(name + "=" + value);
    return out;
}

}  // namespace

TDemoRunner::TDemoRunner(std::filesystem::path program) : program_(std::move(program)) {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/zelk-e2e-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    dir_ = pattern;
}

TDemoRunner::~TDemoRunner() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

TDemoRun TDemoRunner::RunRaw(const std::vector<std::string>& args,
                             const std::map<std::string, std::optional<std::string>>& env) {
    const std::string n = std::to_string(++runs_);
    const std::filesystem::path outFile = dir_ / ("stdout" + n + ".txt");
    const std::filesystem::path errFile = dir_ / ("stderr" + n + ".txt");
    std::vector<std::string> argvStrings{program_.string()};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv borrows the strings' buffers, so argvStrings must stay unchanged until the spawn.
    for (std::string& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Never a window on someone's screen, and Qt's runtime directory and the user's settings
    // inside the scratch area: what a program remembers never reaches the real user, nor theirs it.
    std::map<std::string, std::optional<std::string>> changes{{"QT_QPA_PLATFORM", "offscreen"},
                                                               {"XDG_RUNTIME_DIR", dir_.string()},
                                                               {"XDG_CONFIG_HOME", (dir_ / "config").string()}};
    // Applied last, so the caller can override or remove even the three defaults.
    for (const auto& [name, value] : env) changes[name] = value;
    std::vector<std::string> envStrings = Environment(changes);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files, unlike pipes, cannot fill up and block the child while the parent waits.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program_.string());

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    TDemoRun run;
    // Death by signal follows the shell's convention: signal 11 gives 139.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.Stderr = Slurp(errFile);
    run.Stdout = Slurp(outFile);
    return run;
}

TDemoRun TDemoRunner::Run(const std::vector<std::string>& scriptLines, const std::vector<std::string>& extra,
                          const std::map<std::string, std::optional<std::string>>& env) {
    // RunRaw increments runs_ itself, so the coming number is only predicted here: on the first
    // run both use 1.
    const std::string n = std::to_string(runs_ + 1);
    const std::filesystem::path form = dir_ / ("form" + n + ".txt");
    const std::filesystem::path shot = dir_ / ("shot" + n + ".png");
    std::vector<std::string> args{"--size", "963x606", "--screenshot", shot.string(), "--save-form", form.string()};
    if (!scriptLines.empty()) {
        const std::filesystem::path script = dir_ / ("script" + n + ".txt");
        // The stream closes at the end of this block, so the script is written out before the
        // program starts.
        std::ofstream out(script);
        for (const std::string& line : scriptLines) out << line << '\n';
        args.push_back("--script");
        args.push_back(script.string());
    }
    args.insert(args.end(), extra.begin(), extra.end());
    TDemoRun run = RunRaw(args, env);
    if (std::filesystem::exists(form)) run.Form = Slurp(form);
    if (std::filesystem::exists(shot)) run.Screenshot = QImage(QString::fromStdString(shot.string()));
    return run;
}
