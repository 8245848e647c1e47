#pragma once

#include "framework/context/Injector.h"

namespace Loomkit::Context {

class CommandBinder;

// Base of every command: a new object is made for each dispatch of a bound signal, filled
// (signal arguments by type, then container instances) and executed, then dropped, unless
// `Execute` called `Retain()`. A retained command lives until it calls `Release()`; it is then
// destroyed at the context's next safe point, so `Release()` may be the last thing a waiting
// routine of the command does.
class LoomCommand {
public:
    virtual ~LoomCommand() = default;

    virtual void Inject(Injector&) {}
    virtual void Execute() = 0;

    void Retain() { retained = true; }
    void Release();
    bool IsRetained() const { return retained; }

private:
    friend class CommandBinder;
    CommandBinder* binder = nullptr;
    bool retained = false;
};

} // namespace Loomkit::Context
