#pragma once

#include "engine/routine/Routine.h"
#include "services/deeplinks/IDeepLinksService.h"

#include <string>

namespace Loomkit::DeepLinks {

// The desktop's deep links: the "loom://…" address the program was started with (the desktop passes an
// opened link as an argument). Its "origin" query value is reported once, in the frame after the service
// starts; a link without one is logged and reports nothing.
class LaunchLinkDeepLinksService : public IDeepLinksService {
public:
    ~LaunchLinkDeepLinksService() override;
    void Initialize() override;

    // The origin of a link ("loom://open?origin=promo" gives "promo"); empty when it names none.
    static std::string OriginOf(const std::string& link);

private:
    Loom::Routine Report(std::string origin);
    Loom::RoutineHandle report;
};

} // namespace Loomkit::DeepLinks
