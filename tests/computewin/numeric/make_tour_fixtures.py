#!/usr/bin/python3
"""Writes tours_exhaustive.txt: random undirected networks with the length of
their shortest tour from node 1 through every node and back, found by trying
every order of the nodes.

  graph n m        then m lines "start end length" (1-based, no repeated pair)
  shortest value   (or "shortest none" when no order closes a tour)

Run from this folder: /usr/bin/python3 make_tour_fixtures.py
"""
import itertools
import random


def shortest_tour(n, links):
    length = {}
    for s, e, v in links:
        length[(s, e)] = length[(e, s)] = v
    best = None
    for order in itertools.permutations(range(2, n + 1)):
        route = (1,) + order + (1,)
        total = 0.0
        for a, b in zip(route, route[1:]):
            if (a, b) not in length:
                break
            total += length[(a, b)]
        else:
            if best is None or total < best:
                best = total
    return best


def random_network(rng, n, m, whole):
    pairs = set()
    links = []
    while len(links) < m:
        s, e = rng.randint(1, n), rng.randint(1, n)
        if s == e or (s, e) in pairs or (e, s) in pairs:
            continue
        pairs.add((s, e))
        value = rng.randint(1, 9) if whole else round(rng.uniform(0.001, 100), 3)
        links.append((s, e, value))
    return links


def main():
    rng = random.Random(20261217)
    out = []
    cases = []
    for k in range(160):
        n = 3 + k % 7
        most = n * (n - 1) // 2
        m = min(most, n + rng.randint(0, most - n) if most > n else most)
        cases.append((n, random_network(rng, n, m, whole=k % 3 != 0)))
    # The network of the example: a tour through every link but one.
    cases.append((5, [(1, 5, 1), (2, 3, 2), (2, 4, 3), (3, 5, 1), (1, 3, 4), (4, 5, 4)]))
    for n, links in cases:
        best = shortest_tour(n, links)
        out.append(f"graph {n} {len(links)}")
        out += [f"{s} {e} {v}" for s, e, v in links]
        out.append("shortest " + ("none" if best is None else repr(best)))
    with open("tours_exhaustive.txt", "w") as f:
        f.write("\n".join(out) + "\n")


main()
