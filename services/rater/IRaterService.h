#pragma once

namespace Loomkit::Rater {

// How the platform asks for a rating and opens the store page.
class IRaterService {
public:
    virtual ~IRaterService() = default;
    virtual void ShowRater() = 0;
    virtual void RateClicked() = 0;
};

class NullRaterService : public IRaterService {
public:
    void ShowRater() override {}
    void RateClicked() override {}
};

} // namespace Loomkit::Rater
