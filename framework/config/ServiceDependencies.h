#pragma once

#include <string>

namespace Loomkit::Config {

// Whether the remote services can work in this run. The check runs off the main thread; until
// it has completed, the status is the initial "available".
class ServiceDependencies {
public:
    enum class Status { Available, NoRemoteUrl, UnsupportedUrl, TransportUnavailable };

    // Starts the check when none has completed yet, logs the status once a check has completed
    // and reports whether it is "available". A failure is logged as an error once; no URL set
    // is the normal case and only shows in the status line. Main thread only.
    static bool Check();
    static bool Initialized();
    static Status CurrentStatus();
    static const char* ToString(Status status);

    // Forgets the completed check (tests, and a change of the remote URL).
    static void Reset();
};

} // namespace Loomkit::Config
