/*
 * reset lays the values out as leaves and fills every parent, and set rewrites one leaf and then
 * its ancestors.
 */
#include "SumTree.h"

#include <algorithm>

void SumTree::reset(const std::vector<double>& values)
{
    // Leaves round up to a power of two, so 5 values take 8 leaves and the spare ones hold 0.
    m_leaves = 1;
    while (m_leaves < values.size())
        m_leaves *= 2;
    m_nodes.assign(2 * m_leaves, 0.0);
    std::copy(values.cbegin(), values.cend(), m_nodes.begin() + std::ptrdiff_t(m_leaves));
    for (std::size_t node = m_leaves - 1; node >= 1; --node)
        m_nodes[node] = m_nodes[2 * node] + m_nodes[2 * node + 1];
}

void SumTree::set(int index, double value)
{
    std::size_t node = m_leaves + std::size_t(index);
    m_nodes.at(node) = value;
    for (node /= 2; node >= 1; node /= 2)
        m_nodes[node] = m_nodes[2 * node] + m_nodes[2 * node + 1];
}
