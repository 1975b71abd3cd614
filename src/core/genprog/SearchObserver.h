#pragma once
// What a front end may watch of a running search besides the program events: the figures of
// each generation report and each publication of the best program. Called on the search thread.
namespace genprg {

struct GenerationFigures {
    int generation = 0;
    double best = 0.0;
    double worst = 0.0;
    int bestLength = 0;
    int worstLength = 0;
};

class SearchObserver {
public:
    virtual ~SearchObserver() = default;
    virtual void generationReported(const GenerationFigures& figures) = 0;
    // The best program went to the generation data cache; lastImprovement is the generation in
    // which the best fitness last improved.
    virtual void bestPublished(int generation, double fitness, int lastImprovement) = 0;
};

} // namespace genprg
