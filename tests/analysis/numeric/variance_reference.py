#!/usr/bin/python3
"""Reference values of variance_analysis_test.cpp and correlation_commands_test.cpp,
computed independently with numpy and scipy. Run it to regenerate the numbers."""
import numpy as np
from scipy import stats

np.set_printoptions(precision=17)

# Three columns, five rows.
D = np.array([[1, 2, 0.5], [2, 1, 1.5], [3, 4, 1.0], [4, 3, 3.5], [5, 6, 2.0]])
R = np.corrcoef(D, rowvar=False)
Ri = np.linalg.inv(R)
P = -Ri / np.sqrt(np.outer(np.diag(Ri), np.diag(Ri)))
print("correlation", R.tolist())
print("partial correlation", P.tolist())
C = np.cov(D, rowvar=False, bias=True)
Ci = np.linalg.inv(C)
print("covariance", C.tolist())
print("partial covariance", (-Ci / np.sqrt(np.outer(np.diag(Ci), np.diag(Ci)))).tolist())

# One-way: groups of unequal length (empty cells at the bottom).
groups = [np.array([6.0, 8, 4, 5, 3]), np.array([8.0, 12, 9, 11]), np.array([13.0, 9, 11])]
F, _ = stats.f_oneway(*groups)
allx = np.concatenate(groups)
g = allx.mean()
ss_between = sum(len(x) * (x.mean() - g) ** 2 for x in groups)
ss_within = sum(((x - x.mean()) ** 2).sum() for x in groups)
print("one-way F", F, "SSB", ss_between, "SSW", ss_within, "SST", ((allx - g) ** 2).sum())
print("one-way variances", [x.var(ddof=1) for x in groups])

# Two-way with replication: q = 3 rows, J = 2 levels, K = 2 replicates;
# X[r, j, k] is column (j - 1) K + k of row r.
X = np.array([[[4.0, 5], [6, 8]], [[3, 4], [7, 9]], [[5, 7], [10, 11]]])
q, J, K = X.shape
g = X.mean()
cell = X.mean(axis=2)
ssr = J * K * ((X.mean(axis=(1, 2)) - g) ** 2).sum()
ssc = q * K * ((X.mean(axis=(0, 2)) - g) ** 2).sum()
sse = ((X - cell[:, :, None]) ** 2).sum()
sst = ((X - g) ** 2).sum()
ssi = sst - ssr - ssc - sse
dfe = q * J * (K - 1)
mse = sse / dfe
print("two-way SSR", ssr, "SSC", ssc, "SSI", ssi, "SSE", sse, "SST", sst)
print("two-way F", (ssr / (q - 1)) / mse, (ssc / (J - 1)) / mse, (ssi / ((q - 1) * (J - 1))) / mse)
