#pragma once
// Per-iteration times of the hand-timed benchmarks, for the summary: medians where a build running
// next to us should slow a few samples and not the figure, means where the mean is the figure.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Samples {
public:
    static void Add(const std::string& name, double seconds);
    static std::optional<double> Median(const std::string& name);
    static std::optional<double> Mean(const std::string& name);
    static size_t Count(const std::string& name);

    // "12.3 ms" (with `decimals` digits after the point), or "not run" for a figure never taken.
    static std::string Ms(std::optional<double> seconds, int decimals = 2);

private:
    static const std::vector<double>* Find(const std::string& name);
    static std::map<std::string, std::vector<double>>& All();
};

}  // namespace bench
