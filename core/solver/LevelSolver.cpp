#include "core/solver/LevelSolver.h"

#include "core/solver/SolverBoard.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

using Loomkit::Utils::Math::Point2D;

const std::array<Point2D, 4> kDirections = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

// The depth-first search over one board. Deduction runs before every choice: it works out, for
// each colour, which free cells can still lead to one of its open destinations (a breadth-first
// search backwards from them), keeps for each tip only the moves that land on such a cell, makes
// the move of every tip left with one, and gives the board up when a tip has none or a colour has
// fewer tips that can still finish than open destinations.
class Search {
public:
    // `shuffle` 0 keeps the plain order (nearest first, the first tip among the most constrained);
    // any other value breaks those ties at random, seeded by it, for a restart.
    Search(const SolverBoard& board, const SolverOptions& options, std::vector<double>& weight,
           std::uint32_t shuffle = 0)
        : board(board), options(options), shuffle(shuffle), weight(weight), occupancy(board.startOccupancy),
          distance(board.colours.size(), std::vector<std::int32_t>(board.nodes.size(), -1)),
          reach(board.colours.size(), std::vector<std::uint8_t>(board.nodes.size(), 0)),
          starDistance(board.colours.size(), std::vector<std::int32_t>(board.nodes.size(), -1)),
          openDestinations(board.colours.size(), 0) {
        tips.reserve(board.tips.size());
        for (const SolverBoard::Tip& tip : board.tips)
            tips.push_back({tip.start, Node(tip.start).destination ? kFinished : kActive, 0});
        for (std::int32_t destination : board.destinations) {
            if (occupancy[Index(destination)] > 0) {
                ++filledDestinations;
                continue;
            }
            const std::int32_t colour = board.ColourIndex(Node(destination).colour);
            if (colour < 0)
                unreachableDestination = true;
            else
                ++openDestinations[Index(colour)];
        }
        for (std::int32_t star : board.stars)
            filledStars += occupancy[Index(star)] > 0;
        queue.reserve(board.nodes.size());
    }

    SolverResult Run() {
        if (unreachableDestination) {
            result.outcome = SolverOutcome::NoSolution;
            result.countComplete = true;
            return result;
        }
        Explore();
        result.totalWork = work;
        if (result.solutions == 0)
            result.firstSolutionWork = work;
        result.countComplete = !stopped;
        if (result.solutions > 0)
            result.outcome = SolverOutcome::Solved;
        else
            result.outcome = gaveUp ? SolverOutcome::GaveUp : SolverOutcome::NoSolution;
        return result;
    }

private:
    static constexpr std::uint8_t kActive = 0;
    static constexpr std::uint8_t kFinished = 1;
    // A tip that no destination needs and that never moves.
    static constexpr std::uint8_t kIdle = 2;
    static constexpr std::int8_t kStayDirection = -1;
    static constexpr std::int32_t kFar = 1 << 20;

    struct TipState {
        std::int32_t head;
        std::uint8_t status;
        std::int32_t moves;
    };
    struct Move {
        std::int32_t tip;
        std::int32_t from;
        SolverBoard::Step step;
        std::int8_t direction;
        std::uint8_t previousStatus;
        bool forced;
    };
    struct Option {
        std::int8_t direction;
        SolverBoard::Step step;
        std::int32_t distance;
    };
    using Options = std::vector<Option>;
    enum class State { Dead, Solved, Choice };

    static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i); }
    const SolverBoard::Node& Node(std::int32_t n) const { return board.nodes[Index(n)]; }

    bool HasRoom(std::int32_t n) const { return occupancy[Index(n)] < Node(n).capacity; }
    bool Admits(std::int32_t n, std::int32_t colour) const {
        const std::int32_t allowed = Node(n).colour;
        const std::int32_t owner = reservedBy[Index(n)];
        return (allowed == SolverBoard::kAnyColour || allowed == colour) && (owner == 0 || owner == colour);
    }
    // Both ends of a teleport pair are filled together, so a passage needs room on both.
    bool CanTake(const SolverBoard::Step& step, std::int32_t colour) const {
        return HasRoom(step.entered) && Admits(step.entered, colour) &&
               (step.landing == step.entered || HasRoom(step.landing));
    }
    // A free cell a path of the colour may pass through (a destination ends a path).
    bool Passable(std::int32_t n, std::int32_t colour) const {
        return HasRoom(n) && Admits(n, colour) && !Node(n).destination;
    }

    // The move rules' step out of a node: a warp jumps while its landing tile has room, else the
    // plain step into the neighbour; a destination ends the path.
    SolverBoard::Step StepFrom(std::int32_t n, std::int32_t direction, std::int32_t colour) const {
        const SolverBoard::Node& node = Node(n);
        if (node.destination)
            return {};
        if (node.warpDirection == direction) {
            const SolverBoard::Step jump{node.warpTarget, node.warpTarget};
            if (CanTake(jump, colour))
                return jump;
        }
        const SolverBoard::Step& plain = node.steps[Index(direction)];
        return plain.entered >= 0 && CanTake(plain, colour) ? plain : SolverBoard::Step{};
    }

    // For one colour, the distance in moves from each free cell to the nearest open destination of
    // the colour over free cells (-1: none). Warps count both ways out, the jump and the plain
    // step, since which one a later move takes depends on what fills the landing tile first.
    void ComputeDistances(std::int32_t colourIndex) {
        const std::int32_t colour = board.colours[Index(colourIndex)];
        std::vector<std::int32_t>& dist = distance[Index(colourIndex)];
        std::fill(dist.begin(), dist.end(), -1);
        queue.clear();
        for (std::int32_t destination : board.destinations)
            if (Node(destination).colour == colour && occupancy[Index(destination)] == 0) {
                dist[Index(destination)] = 0;
                queue.push_back(destination);
            }
        SpreadBackwards(colour, dist);
    }

    // For one colour, the distance from each free cell to the nearest open star from which a
    // destination of the colour can still be reached (-1: none), to steer the search for a
    // solution that fills every star.
    void ComputeStarDistances(std::int32_t colourIndex) {
        const std::int32_t colour = board.colours[Index(colourIndex)];
        std::vector<std::int32_t>& dist = starDistance[Index(colourIndex)];
        std::fill(dist.begin(), dist.end(), -1);
        queue.clear();
        for (std::int32_t star : board.stars)
            if (occupancy[Index(star)] == 0 && Admits(star, colour) && distance[Index(colourIndex)][Index(star)] >= 0) {
                dist[Index(star)] = 0;
                queue.push_back(star);
            }
        SpreadBackwards(colour, dist);
    }

    void SpreadBackwards(std::int32_t colour, std::vector<std::int32_t>& dist) {
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::int32_t landing = queue[head];
            for (const SolverBoard::Arrival& arrival : board.arrivals[Index(landing)]) {
                if (dist[Index(arrival.from)] >= 0 || !Passable(arrival.from, colour))
                    continue;
                if (!CanTake({arrival.entered, landing}, colour))
                    continue;
                dist[Index(arrival.from)] = dist[Index(landing)] + 1;
                queue.push_back(arrival.from);
            }
        }
    }

    // For one colour, the free cells its active tips can still reach.
    void ComputeReach(std::int32_t colourIndex) {
        const std::int32_t colour = board.colours[Index(colourIndex)];
        std::vector<std::uint8_t>& seen = reach[Index(colourIndex)];
        std::fill(seen.begin(), seen.end(), 0);
        queue.clear();
        for (std::size_t t = 0; t < tips.size(); ++t)
            if (tips[t].status == kActive && board.tips[t].colourIndex == colourIndex) {
                if (!(seen[Index(tips[t].head)] & 2))
                    queue.push_back(tips[t].head);
                seen[Index(tips[t].head)] = 3;
            }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const SolverBoard::Node& node = Node(queue[head]);
            if (node.destination)
                continue;
            auto visit = [&](const SolverBoard::Step& step) {
                if (step.entered < 0 || !CanTake(step, colour))
                    return;
                // Bit 1: a path can cover the cell; bit 2: a tip can stand on it (the entry of a
                // teleport pair is covered without being stood on).
                seen[Index(step.entered)] |= 1;
                if (!(seen[Index(step.landing)] & 2)) {
                    seen[Index(step.landing)] |= 3;
                    queue.push_back(step.landing);
                }
            };
            for (const SolverBoard::Step& step : node.steps)
                visit(step);
            if (node.warpDirection >= 0)
                visit({node.warpTarget, node.warpTarget});
        }
    }

    // The moves of an active tip after which it can still finish, nearest to a destination first.
    void LiveMoves(std::size_t t, Options& out) const {
        out.clear();
        const SolverBoard::Tip& tip = board.tips[t];
        const std::vector<std::int32_t>& dist = distance[Index(tip.colourIndex)];
        for (std::int8_t d = 0; d < 4; ++d) {
            const SolverBoard::Step step = StepFrom(tips[t].head, d, tip.colour);
            if (step.entered < 0)
                continue;
            const std::int32_t toGo = Node(step.landing).destination ? 0 : dist[Index(step.landing)];
            if (toGo < 0)
                continue;
            std::int32_t order = toGo;
            if (chasingStars) {
                // Towards the nearest open star first, then towards the destination.
                const std::int32_t toStar = starDistance[Index(tip.colourIndex)][Index(step.landing)];
                order = toStar >= 0 ? toStar : kFar + toGo;
            }
            out.push_back({d, step, order});
        }
        if (shuffle != 0)
            for (std::size_t i = out.size(); i > 1; --i)
                std::swap(out[i - 1], out[Next() % i]);
        std::stable_sort(out.begin(), out.end(),
                         [](const Option& a, const Option& b) { return a.distance < b.distance; });
    }

    void Apply(std::size_t t, const Option& option, bool forced) {
        TipState& tip = tips[t];
        trail.push_back({static_cast<std::int32_t>(t), tip.head, option.step, option.direction, tip.status, forced});
        ++work.moves;
        work.forcedMoves += forced;
        if (option.direction == kStayDirection) {
            tip.status = kIdle;
            return;
        }
        Occupy(option.step.entered, +1);
        if (option.step.landing != option.step.entered)
            Occupy(option.step.landing, +1);
        tip.head = option.step.landing;
        ++tip.moves;
        if (Node(tip.head).destination)
            tip.status = kFinished;
    }

    void Occupy(std::int32_t n, int change) {
        const SolverBoard::Node& node = Node(n);
        const bool wasEmpty = occupancy[Index(n)] == 0;
        occupancy[Index(n)] = static_cast<std::uint8_t>(occupancy[Index(n)] + change);
        const bool isEmpty = occupancy[Index(n)] == 0;
        if (wasEmpty == isEmpty)
            return;
        const int filled = isEmpty ? -1 : +1;
        if (node.destination) {
            filledDestinations += filled;
            openDestinations[Index(board.ColourIndex(node.colour))] -= filled;
        }
        if (node.star)
            filledStars += filled;
    }

    void UndoTo(std::size_t mark) {
        while (trail.size() > mark) {
            const Move move = trail.back();
            trail.pop_back();
            TipState& tip = tips[Index(move.tip)];
            tip.status = move.previousStatus;
            if (move.direction == kStayDirection)
                continue;
            if (move.step.landing != move.step.entered)
                Occupy(move.step.landing, -1);
            Occupy(move.step.entered, -1);
            tip.head = move.from;
            --tip.moves;
        }
    }

    State BlameTip(std::size_t t) {
        weight[t] += 1.0;
        return State::Dead;
    }
    State BlameColour(std::size_t k) {
        for (std::size_t t = 0; t < tips.size(); ++t)
            if (tips[t].status == kActive && Index(board.tips[t].colourIndex) == k)
                weight[t] += 1.0;
        return State::Dead;
    }

    // Deduction until the board is won, dead, or stalls; on a stall `choiceTip` and `choices` name
    // the tip with the fewest ways on and its moves.
    State Deduce(std::size_t& choiceTip, Options& choices) {
        std::vector<std::int32_t>& liveCount = scratchCounts;
        for (;;) {
            if (work.moves >= options.moveLimit) {
                gaveUp = stopped = true;
                return State::Dead;
            }
            if (filledDestinations == static_cast<std::int32_t>(board.destinations.size())) {
                // Every tip that set out must have finished; the rest stay where they are.
                for (const TipState& tip : tips)
                    if (tip.status == kActive && tip.moves > 0)
                        return State::Dead;
                if (options.allStars && filledStars < static_cast<std::int32_t>(board.stars.size()))
                    return State::Dead;
                return State::Solved;
            }
            std::fill(reservedBy.begin(), reservedBy.end(), 0);
            std::fill(activeColours.begin(), activeColours.end(), 0);
            for (std::size_t t = 0; t < tips.size(); ++t)
                if (tips[t].status == kActive)
                    activeColours[Index(board.tips[t].colourIndex)] = 1;
            for (std::size_t k = 0; k < activeColours.size(); ++k)
                if (activeColours[k])
                    ComputeDistances(static_cast<std::int32_t>(k));
                else if (openDestinations[k] > 0)
                    return State::Dead;
            if (!ReserveCutCells())
                return State::Dead;
            chasingStars = options.allStars && filledStars < static_cast<std::int32_t>(board.stars.size());
            if (chasingStars)
                for (std::size_t k = 0; k < activeColours.size(); ++k)
                    if (activeColours[k])
                        ComputeStarDistances(static_cast<std::int32_t>(k));

            liveCount.assign(tips.size(), 0);
            std::vector<std::int32_t>& finishers = scratchFinishers;
            finishers.assign(board.colours.size(), 0);
            for (std::size_t t = 0; t < tips.size(); ++t) {
                if (tips[t].status != kActive)
                    continue;
                LiveMoves(t, moveLists[t]);
                liveCount[t] = static_cast<std::int32_t>(moveLists[t].size());
                finishers[Index(board.tips[t].colourIndex)] += liveCount[t] > 0;
            }
            for (std::size_t k = 0; k < finishers.size(); ++k)
                if (finishers[k] < openDestinations[k])
                    return BlameColour(k);
            if (options.allStars && !StarsReachable())
                return State::Dead;

            bool forced = false;
            std::size_t fewest = std::numeric_limits<std::size_t>::max();
            double bestScore = -1.0;
            for (std::size_t t = 0; t < tips.size(); ++t) {
                if (tips[t].status != kActive)
                    continue;
                const auto k = Index(board.tips[t].colourIndex);
                Options& moves = moveLists[t];
                // A tip that has not set out may stay when the other tips of its colour are enough.
                if (tips[t].moves == 0 && finishers[k] - (liveCount[t] > 0) >= openDestinations[k])
                    moves.push_back({kStayDirection, {}, std::numeric_limits<std::int32_t>::max()});
                if (moves.empty())
                    return BlameTip(t);
                if (moves.size() == 1) {
                    // Moves forced earlier in this round may have taken this one's cell.
                    const Option& only = moves.front();
                    if (only.direction != kStayDirection &&
                        StepFrom(tips[t].head, only.direction, board.tips[t].colour).entered != only.step.entered)
                        return BlameTip(t);
                    Apply(t, only, true);
                    forced = true;
                    continue;
                }
                // The tip to guess for: the one most often behind a dead board per way on (so the
                // search turns to where the trouble is), then the one with the fewest ways on.
                const double score = weight[t] / static_cast<double>(moves.size());
                const bool tie = score == bestScore && moves.size() == fewest;
                if (!forced && (score > bestScore || (score == bestScore && moves.size() < fewest) ||
                                (tie && shuffle != 0 && Next() % 2))) {
                    bestScore = score;
                    fewest = moves.size();
                    choiceTip = t;
                }
            }
            if (!forced) {
                choices = moveLists[choiceTip];
                return State::Choice;
            }
        }
    }

    // A player's deduction "only this cell leads blue on, so red must keep out of it": for each
    // colour with one active tip and one open destination, the cells every path between them has
    // to pass (cut cells, found as articulation points over the links of free cells). Two colours
    // needing the same cell without room for both make the board dead; a cell one colour needs
    // and that has room for one path only is closed to the others, and the distances are worked out
    // again with it closed. Returns false on a dead board.
    bool ReserveCutCells() {
        bool reserved = false;
        std::fill(needed.begin(), needed.end(), 0);
        for (std::size_t k = 0; k < board.colours.size(); ++k) {
            std::int32_t head = -1, target = -1, tipsOfColour = 0;
            for (std::size_t t = 0; t < tips.size(); ++t)
                if (tips[t].status == kActive && Index(board.tips[t].colourIndex) == k) {
                    ++tipsOfColour;
                    head = tips[t].head;
                }
            if (tipsOfColour != 1 || openDestinations[k] != 1)
                continue;
            for (std::int32_t destination : board.destinations)
                if (Node(destination).colour == board.colours[k] && occupancy[Index(destination)] == 0)
                    target = destination;
            if (!FindCutCells(head, target, board.colours[k])) {
                BlameColour(k);
                return false;
            }
            for (std::int32_t cell : cutCells) {
                const auto room = static_cast<std::int32_t>(Node(cell).capacity - occupancy[Index(cell)]);
                if (++needed[Index(cell)] > room) {
                    BlameColour(k);
                    BlameColour(Index(neededBy[Index(cell)]));
                    return false;
                }
                neededBy[Index(cell)] = static_cast<std::int32_t>(k);
                // A crossing with room for two stays open to all while two colours need it.
                if (room == 1) {
                    reservedBy[Index(cell)] = board.colours[k];
                    reserved = true;
                }
            }
        }
        if (reserved)
            for (std::size_t k = 0; k < activeColours.size(); ++k)
                if (activeColours[k])
                    ComputeDistances(static_cast<std::int32_t>(k));
        return true;
    }

    // The cut cells between a tip's head and its destination, into `cutCells`, by one depth-first
    // search from the head (Tarjan's low points). False when the destination cannot be reached.
    bool FindCutCells(std::int32_t head, std::int32_t target, std::int32_t colour) {
        cutCells.clear();
        std::fill(discovered.begin(), discovered.end(), -1);
        auto member = [&](std::int32_t n) { return n == head || n == target || Passable(n, colour); };
        std::int32_t time = 0;
        dfsStack.clear();
        discovered[Index(head)] = low[Index(head)] = time++;
        parent[Index(head)] = -1;
        dfsStack.push_back({head, 0});
        while (!dfsStack.empty()) {
            auto& [node, next] = dfsStack.back();
            const std::vector<std::int32_t>& links = board.links[Index(node)];
            if (next < links.size()) {
                const std::int32_t other = links[next++];
                // Of the destinations only the target belongs; the search goes on through it like any
                // cell, as a proper depth-first search must (a path to it ends there anyway).
                if (!member(other))
                    continue;
                if (discovered[Index(other)] < 0) {
                    discovered[Index(other)] = low[Index(other)] = time++;
                    parent[Index(other)] = node;
                    dfsStack.push_back({other, 0});
                } else if (other != parent[Index(node)]) {
                    low[Index(node)] = std::min(low[Index(node)], discovered[Index(other)]);
                }
                continue;
            }
            const std::int32_t done = node;
            dfsStack.pop_back();
            if (!dfsStack.empty()) {
                const std::int32_t up = dfsStack.back().first;
                low[Index(up)] = std::min(low[Index(up)], low[Index(done)]);
            }
        }
        if (discovered[Index(target)] < 0)
            return false;
        for (std::int32_t child = target; parent[Index(child)] >= 0; child = parent[Index(child)]) {
            const std::int32_t cut = parent[Index(child)];
            if (cut != head && low[Index(child)] >= discovered[Index(cut)])
                cutCells.push_back(cut);
        }
        return true;
    }

    // Every open star cell can still be reached by an active tip of some colour that can go on from
    // it to one of its destinations.
    bool StarsReachable() {
        if (filledStars == static_cast<std::int32_t>(board.stars.size()))
            return true;
        for (std::size_t k = 0; k < activeColours.size(); ++k)
            if (activeColours[k])
                ComputeReach(static_cast<std::int32_t>(k));
        for (std::int32_t star : board.stars) {
            if (occupancy[Index(star)] > 0)
                continue;
            bool covered = false;
            for (std::size_t k = 0; k < activeColours.size() && !covered; ++k)
                covered = activeColours[k] && reach[k][Index(star)] && distance[k][Index(star)] >= 0;
            if (!covered)
                return false;
        }
        return true;
    }

    void Explore() {
        const std::size_t mark = trail.size();
        std::size_t choiceTip = 0;
        Options choices;
        switch (Deduce(choiceTip, choices)) {
        case State::Solved:
            Record();
            break;
        case State::Dead:
            ++work.deadEnds;
            break;
        case State::Choice: {
            ++work.guesses;
            ++guessDepth;
            work.maxGuessDepth = std::max(work.maxGuessDepth, guessDepth);
            const std::size_t afterDeduction = trail.size();
            for (const Option& choice : choices) {
                Apply(choiceTip, choice, false);
                Explore();
                UndoTo(afterDeduction);
                if (stopped)
                    break;
            }
            --guessDepth;
            break;
        }
        }
        UndoTo(mark);
    }

    void Record() {
        if (++result.solutions == 1) {
            result.firstSolutionWork = work;
            result.solutionStars = filledStars;
            for (const Move& move : trail) {
                if (move.direction == kStayDirection)
                    continue;
                (move.forced ? result.solutionForcedMoves : result.solutionGuessedMoves) += 1;
                SerializedGameplayEventData step;
                step.tipID = board.tips[Index(move.tip)].id;
                step.sourceID = Node(move.from).tileID;
                step.direction = kDirections[Index(move.direction)];
                step.destinationID = Node(move.step.entered).tileID;
                step.secondaryDestinationID =
                    move.step.landing != move.step.entered ? Node(move.step.landing).tileID : -1;
                result.solution.push_back(step);
            }
        }
        if (result.solutions >= options.solutionCap)
            stopped = true;
    }

    // xorshift32: the restarts' tie-breaking, the same on every machine.
    std::uint32_t Next() const {
        shuffle ^= shuffle << 13;
        shuffle ^= shuffle >> 17;
        shuffle ^= shuffle << 5;
        return shuffle;
    }

    const SolverBoard& board;
    const SolverOptions options;
    mutable std::uint32_t shuffle;
    // How often each tip was behind a dead board; shared by the restarts, so they learn from the
    // searches before them.
    std::vector<double>& weight;
    std::vector<std::uint8_t> occupancy;
    std::vector<TipState> tips;
    std::vector<Move> trail;
    std::vector<std::vector<std::int32_t>> distance;
    std::vector<std::vector<std::uint8_t>> reach;
    std::vector<std::vector<std::int32_t>> starDistance;
    // Per round: the colour a cell is kept for (0: none), and how many colours need it.
    std::vector<std::int32_t> reservedBy = std::vector<std::int32_t>(board.nodes.size(), 0);
    std::vector<std::int32_t> needed = std::vector<std::int32_t>(board.nodes.size(), 0);
    std::vector<std::int32_t> neededBy = std::vector<std::int32_t>(board.nodes.size(), 0);
    std::vector<std::int32_t> cutCells;
    std::vector<std::int32_t> discovered = std::vector<std::int32_t>(board.nodes.size(), -1);
    std::vector<std::int32_t> low = std::vector<std::int32_t>(board.nodes.size(), 0);
    std::vector<std::int32_t> parent = std::vector<std::int32_t>(board.nodes.size(), -1);
    std::vector<std::pair<std::int32_t, std::size_t>> dfsStack;
    bool chasingStars = false;
    std::vector<std::int32_t> openDestinations;
    std::vector<std::uint8_t> activeColours = std::vector<std::uint8_t>(board.colours.size(), 0);
    std::vector<Options> moveLists = std::vector<Options>(board.tips.size());
    std::vector<std::int32_t> scratchCounts;
    std::vector<std::int32_t> scratchFinishers;
    std::vector<std::int32_t> queue;
    std::int32_t filledDestinations = 0;
    std::int32_t filledStars = 0;
    bool unreachableDestination = false;
    std::int32_t guessDepth = 0;
    bool stopped = false;
    bool gaveUp = false;
    SolverWork work;
    SolverResult result;
};

} // namespace

namespace {

// The restart budgets in units: 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ... (Luby's sequence), so most
// restarts stay short while now and then one may search deep.
std::int64_t Luby(std::uint32_t i) {
    std::int64_t size = 1;
    std::uint32_t length = 1;
    while (length < i) {
        length = 2 * length + 1;
        size *= 2;
    }
    while (length != i) {
        length /= 2;
        size /= 2;
        if (i > length)
            i -= length;
    }
    return size;
}

} // namespace

SolverResult LevelSolver::Solve(const LevelModel& level, const SolverOptions& options) {
    const SolverBoard board = SolverBoard::Of(level);
    // A depth-first search can sink its whole budget into one early wrong choice whose failure
    // shows only deep down. So the plain search gets a first share of the budget; when it runs out
    // before a first solution, searches with shuffled ties restart with short budgets that now and
    // then grow (see Luby), until one finds a solution, one proves there is none (a restart is a complete search too,
    // only in another order) or the budget is spent. Only the plain search counts beyond the first.
    SolverOptions plain = options;
    plain.moveLimit = std::min(options.moveLimit, kFirstShare);
    std::vector<double> weight(board.tips.size(), 1.0);
    SolverResult result = Search(board, plain, weight).Run();
    if (result.outcome != SolverOutcome::GaveUp || options.moveLimit <= kFirstShare) {
        if (result.outcome == SolverOutcome::Solved && result.solutions < options.solutionCap &&
            !result.countComplete && options.moveLimit > kFirstShare) {
            // Found early: go on counting with the whole budget.
            std::fill(weight.begin(), weight.end(), 1.0);
            result = Search(board, options, weight).Run();
        }
        return result;
    }
    std::int64_t spent = result.totalWork.moves;
    for (std::uint32_t seed = 1; spent < options.moveLimit; ++seed) {
        const std::int64_t budget = kRestartUnit * Luby(seed);
        SolverOptions restart = options;
        restart.solutionCap = 1;
        restart.moveLimit = std::min(budget, options.moveLimit - spent);
        SolverResult attempt = Search(board, restart, weight, seed * 2654435761u).Run();
        spent += attempt.totalWork.moves;
        if (attempt.outcome != SolverOutcome::GaveUp) {
            attempt.totalWork.moves = spent;
            attempt.countComplete = attempt.outcome == SolverOutcome::NoSolution;
            return attempt;
        }
    }
    result.totalWork.moves = spent;
    return result;
}
