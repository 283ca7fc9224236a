/*
 * Keeps the measured seconds in one map shared by the whole program, keyed by benchmark name, and
 * works out figures from them on request.
 */
#include "bench/Samples.h"

#include <algorithm>
#include <iomanip>
#include <numeric>
#include <sstream>

namespace bench {

std::map<std::string, std::vector<double>>& Samples::All() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

// A name with no times counts as absent, so the callers can divide by the size and index without
// checking. Looking up does not create an entry.
const std::vector<double>* Samples::Find(const std::string& name) {
    auto it = All().find(name);
    return it == All().end() || it->second.empty() ? nullptr : &it->second;
}

void Samples::Add(const std::string& name, double seconds) {
    All()[name].push_back(seconds);
}

std::optional<double> Samples::Median(const std::string& name) {
    const auto* found = Find(name);
    if (!found) return std::nullopt;
    // Sorts a copy, leaving the stored times in the order they were taken.
    std::vector<double> v = *found;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // For 1, 2, 3, 4 the middle pair 2 and 3 gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::optional<double> Samples::Mean(const std::string& name) {
    const auto* found = Find(name);
    if (!found) return std::nullopt;
    return std::accumulate(found->begin(), found->end(), 0.0) / static_cast<double>(found->size());
}

size_t Samples::Count(const std::string& name) {
    const auto* found = Find(name);
    return found ? found->size() : 0;
}

std::string Samples::Ms(std::optional<double> seconds, int decimals) {
    if (!seconds) return "not run";
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << *seconds * 1e3 << " ms";
    return text.str();
}

}  // namespace bench
