#pragma once

#include <vector>

// A sum of many numbers, each of which may change, that is always the same as the sum taken
// afresh: every partial sum is added again from its two halves, never adjusted by a difference,
// so no rounding error is carried from one change to the next. A change costs log₂(size)
// additions; the sum is taken pairwise, which also keeps its own rounding small.
class SumTree {
public:
    void reset(const std::vector<double>& values);
    void set(int index, double value);
    double sum() const { return m_nodes.empty() ? 0.0 : m_nodes[1]; }

private:
    std::size_t m_leaves = 0;
    std::vector<double> m_nodes; // node n holds the sum of nodes 2n and 2n + 1; leaves from m_leaves
};
