#!/usr/bin/python3
# Writes network_fixtures.txt: random undirected networks with their
# all-pairs shortest distances and the maximum flow from node 1 to node n,
# as scipy computes them.
#   graph n m         then m lines "start end value" (1-based, no repeated pair)
#   distances         then n lines of n distances ("inf" when unreachable)
#   maxflow value
import numpy as np
from scipy.sparse import csr_matrix
from scipy.sparse.csgraph import floyd_warshall, maximum_flow

rng = np.random.default_rng(20261217)
out = []
for n, m in [(6, 8), (9, 12), (12, 16), (15, 30), (20, 26), (8, 5)]:
    pairs = set()
    arcs = []
    while len(arcs) < m:
        s, e = rng.integers(1, n + 1, size=2)
        if s == e or (s, e) in pairs or (e, s) in pairs:
            continue
        pairs.add((s, e))
        arcs.append((int(s), int(e), int(rng.integers(1, 10))))
    w = np.zeros((n, n))
    for s, e, v in arcs:
        w[s - 1][e - 1] = w[e - 1][s - 1] = v
    d = floyd_warshall(csr_matrix(w), directed=False)
    f = maximum_flow(csr_matrix(w.astype(np.int32)), 0, n - 1).flow_value
    out.append(f"graph {n} {m}")
    out += [f"{s} {e} {v}" for s, e, v in arcs]
    out.append("distances")
    out += [" ".join("inf" if np.isinf(x) else str(int(x)) for x in row) for row in d]
    out.append(f"maxflow {f}")
open(__file__.replace(".py", ".txt"), "w").write("\n".join(out) + "\n")
