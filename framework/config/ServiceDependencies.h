#pragma once

#include <functional>
#include <string>

namespace Loomkit::Config {

// Whether the remote services can work in this run. The check runs off the main thread; until
// it has completed, the status is the initial "available".
class ServiceDependencies {
public:
    enum class Status { Available, NoRemoteUrl, UnsupportedUrl, TransportUnavailable, TimedOut };

    // Starts the check when none has completed yet, logs the status once a check has completed
    // and reports whether it is "available". A failure is logged as an error once; no URL set
    // is the normal case and only shows in the status line. Main thread only.
    static bool Check();
    static bool Initialized();
    static Status CurrentStatus();
    static const char* ToString(Status status);

    // Gives up on a check that has not completed: it counts as completed with the status
    // "timed out" (so the remote services stay off for the run) and the reason is logged as an
    // error; the late result of the abandoned check is ignored. Does nothing once a check
    // completed or when none was started.
    static void TimeOut(float waitedSeconds);

    // What a check evaluates off the main thread; the default looks at the remote URL and the
    // transport. An empty function restores the default (tests swap in slow or failing checks).
    using Evaluator = std::function<Status(const std::string& url)>;
    static void SetEvaluator(Evaluator evaluator);

    // Forgets the completed check (tests, and a change of the remote URL).
    static void Reset();
};

} // namespace Loomkit::Config
