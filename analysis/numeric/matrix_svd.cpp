// Singular value decomposition: Householder bidiagonalisation, then
// implicitly shifted QR sweeps on the bidiagonal with tolerance tests against
// eps, and the Moore-Penrose inverse built from it.
//
// The decomposition works on transposed copies of a, u and v so that every
// column operation of the algorithm runs along contiguous memory; the
// arithmetic, element by element and in order, is that of the column form.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "analysis/numeric/matrix_decompositions.h"

namespace numora {
namespace {

struct Rotation {
  long double co, si, d, r;
};

Rotation MakeRotation(long double f, long double g) {
  Rotation rot{};
  if (std::fabs(f) + std::fabs(g) == 0) {
    rot.co = 1;
    rot.si = 0;
    rot.d = 0;
  } else {
    rot.d = std::sqrt(f * f + g * g);
    const long double sign_of = std::fabs(f) > std::fabs(g) ? f : g;
    if (sign_of < 0) rot.d = -rot.d;
    rot.co = f / rot.d;
    rot.si = g / rot.d;
  }
  rot.r = 1;
  if (std::fabs(f) > std::fabs(g))
    rot.r = rot.si;
  else if (rot.co != 0)
    rot.r = 1 / rot.co;
  return rot;
}

bool IsIdentity(const Rotation& rot) { return rot.co == 1 && rot.si == 0; }

// x := co x + si y, y := co y - si x over elements 1..len of two rows.
void RotateRows(long double* x, long double* y, int len, long double co, long double si) {
  for (int j = 1; j <= len; ++j) {
    const long double t = co * x[j] + si * y[j];
    y[j] = co * y[j] - si * x[j];
    x[j] = t;
  }
}

// Plain 2-norm of v[from..to].
long double Norm(const long double* v, int from, int to) {
  long double sum = 0;
  for (int i = from; i <= to; ++i) sum += v[i] * v[i];
  return std::sqrt(sum);
}

// Makes row k of a transposed factor the unit vector e_k over 1..len.
void UnitRow(arrayss& t, int k, int len) {
  long double* row = t[k];
  for (int i = 1; i <= len; ++i) row[i] = 0;
  row[k] = 1;
}

}  // namespace

int PseudoInverseRank(int m, int n, const arrayss& s) {
  const int limit = std::min(m, n);
  if (limit < 1) return 0;
  const long double cutoff = std::max(m, n) * static_cast<long double>(DBL_EPSILON) * s[1][1];
  int q = 0;
  while (q < limit && s[q + 1][q + 1] > cutoff) ++q;
  return q;
}

void PlaneRotation(arraydd& fg, arraydd& cs) {
  const Rotation rot = MakeRotation(fg[1], fg[2]);
  cs[1] = rot.co;
  cs[2] = rot.si;
  fg[1] = rot.d;
  fg[2] = rot.r;
}

namespace {

// The diagonal s and superdiagonal e into a.
void StoreBidiagonal(int m, int n, arrayss& a, const arraydd& e, const arraydd& s) {
  const int q = std::min(m, n);
  for (int i = 1; i <= q - 1; ++i) {
    a[i][i] = s[i];
    a[i][i + 1] = e[i];
  }
  if (q >= 1) {
    a[q][q] = s[q];
    if (m < n) a[q][q + 1] = e[q];
  }
}

}  // namespace

void SvdStoreFactors(int m, int n, arrayss& a, arrayss& v, const arraydd& e, const arraydd& s) {
  StoreBidiagonal(m, n, a, e, s);
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) std::swap(v[i][j], v[j][i]);
}

namespace {

// The factors SingularValueDecompose forms, or only the signs of their
// determinants: every Householder reflection, column negation and exchange
// turns the sign, a plane rotation keeps it.
struct FactorOutput {
  arrayss* u = nullptr;  // null: count the sign of the left factor instead
  arrayss* v = nullptr;  // null: the same for the right factor
  // How many rows of the right factor v (as returned) to form; 0 for all n.
  // The sweeps touch only its first min(n, m + 1) rows, so rows beyond are
  // products of reflections alone, and nothing of those rows reaches the
  // other rows.
  int v_rows = 0;
  // How many columns of the left factor u to form: 0 for the first min(m, n),
  // which are all the sweeps touch; m for the whole orthogonal m x m factor,
  // whose further columns complete the basis through the reflections alone.
  int u_cols = 0;
  int u_sign = 1;
  int v_sign = 1;
};

int Decompose(int m, int n, arrayss& a, FactorOutput& out, long double eps) {
  const bool form_u = out.u != nullptr, form_v = out.v != nullptr;
  const int vrows = out.v_rows > 0 ? std::min(out.v_rows, n) : n;
  const int len = m + n + 3;
  arraydd s(len), e(len), w(len);
  const int kk0 = std::min(n, m - 1);
  const int ll0 = std::max(0, std::min(m, n - 2));
  // The columns of u formed: by default the first min(m, n), since the sweeps
  // touch at most min(n, m + 1) of them; a tall matrix then never needs an
  // m x m left factor unless it is asked for.
  const int ucols = out.u_cols > 0 ? std::min(out.u_cols, m) : std::min(m, n);
  const int urows = std::max(std::min(n, m + 1), ucols) + 3;

  // at[j][i] = a[i][j]; ut[k][i] = u[i][k]; vt[k][i] = v[i][k].
  arrayss at(n + 3, m + 3);
  arrayss ut = form_u ? arrayss(urows, m + 3) : arrayss();
  arrayss vt = form_v ? arrayss(vrows + 3, n + 3) : arrayss();
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) at[j][i] = a[i][j];

  // Bidiagonalisation.
  for (int k = 1; k <= std::max(kk0, ll0); ++k) {
    long double* ck = at[k];
    if (k <= kk0) {
      s[k] = Norm(ck, k, m);
      if (s[k] != 0) {
        if (ck[k] < 0) s[k] = -s[k];
        for (int i = k; i <= m; ++i) ck[i] = ck[i] / s[k];
        ck[k] = ck[k] + 1;
      }
      s[k] = -s[k];
    }
    for (int j = k + 1; j <= n; ++j) {
      long double* cj = at[j];
      if (k <= kk0 && s[k] != 0) {
        long double dot = 0;
        for (int i = k; i <= m; ++i) dot += cj[i] * ck[i];
        const long double d = -dot / ck[k];
        for (int i = k; i <= m; ++i) cj[i] = cj[i] + d * ck[i];
      }
      e[j] = cj[k];
    }
    if (k <= kk0 && form_u)
      for (int i = k; i <= m; ++i) ut[k][i] = ck[i];
    if (k <= ll0) {
      e[k] = Norm(e.data(), k + 1, n);
      if (e[k] != 0) {
        if (e[k + 1] < 0) e[k] = -e[k];
        for (int j = k + 1; j <= n; ++j) e[j] = e[j] / e[k];
        e[k + 1] = e[k + 1] + 1;
      }
      e[k] = -e[k];
      if (k + 1 <= m && e[k] != 0) {
        for (int i = k + 1; i <= m; ++i) w[i] = 0;
        for (int j = k + 1; j <= n; ++j) {
          const long double* cj = at[j];
          for (int i = k + 1; i <= m; ++i) w[i] += cj[i] * e[j];
        }
        if (e[k + 1] != 0)
          for (int j = k + 1; j <= n; ++j) {
            long double* cj = at[j];
            for (int i = k + 1; i <= m; ++i) cj[i] = cj[i] - w[i] * e[j] / e[k + 1];
          }
      }
      if (form_v)
        for (int i = k + 1; i <= n; ++i) vt[k][i] = e[i];
    }
  }

  int mm = std::min(n, m + 1);
  if (kk0 < n) s[kk0 + 1] = at[kk0 + 1][kk0 + 1];
  if (m < mm) s[mm] = 0;
  if (ll0 + 1 < mm) e[ll0 + 1] = at[mm][ll0 + 1];
  e[mm] = 0;

  // The left factor: its first ucols columns.
  if (!form_u)
    for (int k = kk0; k >= 1; --k)
      if (s[k] != 0) out.u_sign = -out.u_sign;
  if (form_u)
    for (int k = kk0 + 1; k <= ucols; ++k) UnitRow(ut, k, m);
  for (int k = form_u ? kk0 : 0; k >= 1; --k) {
    long double* ck = ut[k];
    if (s[k] != 0) {
      for (int j = k + 1; j <= ucols; ++j) {
        long double* cj = ut[j];
        long double dot = 0;
        for (int i = k; i <= m; ++i) dot += cj[i] * ck[i];
        const long double d = -dot / ck[k];
        for (int i = k; i <= m; ++i) cj[i] = cj[i] + d * ck[i];
      }
      for (int i = k; i <= m; ++i) ck[i] = -ck[i];
      ck[k] = ck[k] + 1;
      for (int i = 1; i <= k - 1; ++i) ck[i] = 0;
    } else {
      UnitRow(ut, k, m);
    }
  }

  // The right factor.
  if (!form_v)
    for (int k = n; k >= 1; --k)
      if (k <= ll0 && e[k] != 0) out.v_sign = -out.v_sign;
  for (int k = form_v ? vrows : 0; k >= 1; --k) {
    if (k <= ll0 && e[k] != 0) {
      const long double* ck = vt[k];
      for (int j = k + 1; j <= vrows; ++j) {
        long double* cj = vt[j];
        long double dot = 0;
        for (int i = k + 1; i <= n; ++i) dot += cj[i] * ck[i];
        const long double d = -dot / ck[k + 1];
        for (int i = k + 1; i <= n; ++i) cj[i] = cj[i] + d * ck[i];
      }
    }
    UnitRow(vt, k, n);
  }

  // QR sweeps on the bidiagonal s, e.
  const int top = mm;
  const int budget = m + n + 60;
  int it = budget;
  int result = 1;
  while (true) {
    if (mm == 0) break;
    if (it == 0) {
      result = -1;
      break;
    }

    int kk = mm - 1;
    while (kk != 0 && e[kk] != 0) {
      if (std::fabs(e[kk]) <= eps * (std::fabs(s[kk]) + std::fabs(s[kk + 1]))) {
        e[kk] = 0;
        break;
      }
      --kk;
    }

    if (kk == mm - 1) {
      // s[mm] has converged: make it non-negative and move it into order.
      if (s[mm] < 0) {
        s[mm] = -s[mm];
        if (form_v) {
          long double* col = vt[mm];
          for (int j = 1; j <= n; ++j) col[j] = -col[j];
        } else {
          out.v_sign = -out.v_sign;
        }
      }
      for (int i = mm; i < top && s[i] < s[i + 1]; ++i) {
        std::swap(s[i], s[i + 1]);
        if (i < n) form_v ? vt.SwapRows(i, i + 1) : void(out.v_sign = -out.v_sign);
        if (i < m) form_u ? ut.SwapRows(i, i + 1) : void(out.u_sign = -out.u_sign);
      }
      it = budget;
      --mm;
      continue;
    }

    int ks = mm;
    while (ks != kk && s[ks] != 0) {
      long double d = 0;
      if (ks != mm) d += std::fabs(e[ks]);
      if (ks != kk + 1) d += std::fabs(e[ks - 1]);
      if (std::fabs(s[ks]) <= eps * d) {
        s[ks] = 0;
        break;
      }
      --ks;
    }

    if (ks == kk) {
      // One implicitly shifted QR sweep on the block kk+1..mm.
      const long double z = std::max({std::fabs(s[mm]), std::fabs(s[mm - 1]), std::fabs(e[mm - 1]),
                                      std::fabs(s[kk + 1]), std::fabs(e[kk + 1])});
      long double sm = 0, sm1 = 0, em1 = 0, sk = 0, ek = 0;
      if (z != 0) {
        sm = s[mm] / z;
        sm1 = s[mm - 1] / z;
        em1 = e[mm - 1] / z;
        sk = s[kk + 1] / z;
        ek = e[kk + 1] / z;
      }
      const long double b = ((sm1 + sm) * (sm1 - sm) + em1 * em1) / 2;
      const long double q = (sm * em1) * (sm * em1);
      long double shift = 0;
      if (b != 0 || q != 0) {
        long double r = std::sqrt(b * b + q);
        if (b < 0) r = -r;
        shift = q / (b + r);
      }
      long double f = (sk + sm) * (sk - sm) - shift;
      long double g = sk * ek;
      for (int i = kk + 1; i <= mm - 1; ++i) {
        Rotation rot = MakeRotation(f, g);
        if (i != kk + 1) e[i - 1] = rot.d;
        f = rot.co * s[i] + rot.si * e[i];
        e[i] = rot.co * e[i] - rot.si * s[i];
        g = rot.si * s[i + 1];
        s[i + 1] = rot.co * s[i + 1];
        if (form_v && !IsIdentity(rot)) RotateRows(vt[i], vt[i + 1], n, rot.co, rot.si);

        rot = MakeRotation(f, g);
        s[i] = rot.d;
        f = rot.co * e[i] + rot.si * s[i + 1];
        s[i + 1] = rot.co * s[i + 1] - rot.si * e[i];
        g = rot.si * e[i + 1];
        e[i + 1] = rot.co * e[i + 1];
        if (form_u && i < m && !IsIdentity(rot)) RotateRows(ut[i], ut[i + 1], m, rot.co, rot.si);
      }
      e[mm - 1] = f;
      --it;
    } else if (ks == mm) {
      // s[mm] negligible: chase e[mm-1] up the block.
      long double g = e[mm - 1];
      e[mm - 1] = 0;
      for (int i = mm - 1; i >= kk + 1; --i) {
        const Rotation rot = MakeRotation(s[i], g);
        s[i] = rot.d;
        if (i != kk + 1) {
          g = -rot.si * e[i - 1];
          e[i - 1] = rot.co * e[i - 1];
        }
        if (form_v && !IsIdentity(rot)) RotateRows(vt[i], vt[mm], n, rot.co, rot.si);
      }
    } else {
      // s[ks] negligible inside the block: split there.
      long double g = e[ks];
      e[ks] = 0;
      for (int i = ks + 1; i <= mm; ++i) {
        const Rotation rot = MakeRotation(s[i], g);
        s[i] = rot.d;
        g = -rot.si * e[i];
        e[i] = rot.co * e[i];
        if (form_u && !IsIdentity(rot)) RotateRows(ut[i], ut[ks], m, rot.co, rot.si);
      }
    }
  }

  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = 0;
  if (form_u)
    for (int k = 1; k <= ucols; ++k)
      for (int i = 1; i <= m; ++i) (*out.u)[i][k] = ut[k][i];
  if (form_v && vrows == n) {
    arrayss& v = *out.v;
    for (int k = 1; k <= n; ++k)
      for (int i = 1; i <= n; ++i) v[i][k] = vt[k][i];
    SvdStoreFactors(m, n, a, v, e, s);
  } else {
    if (form_v)  // the rows formed, already transposed
      for (int k = 1; k <= vrows; ++k)
        for (int i = 1; i <= n; ++i) (*out.v)[k][i] = vt[k][i];
    StoreBidiagonal(m, n, a, e, s);
  }
  return result;
}

}  // namespace

int SingularValueDecompose(int m, int n, arrayss& a, arrayss& u, arrayss& v, long double eps) {
  FactorOutput out;
  out.u = &u;
  out.v = &v;
  out.u_cols = m;
  return Decompose(m, n, a, out, eps);
}

int SingularValuesAndFactorSigns(int m, int n, arrayss& a, long double eps, int& det_u, int& det_v) {
  FactorOutput out;
  const int result = Decompose(m, n, a, out, eps);
  // A tall matrix's left factor has only its first n columns formed: the
  // others stay 0, and so does its determinant.
  det_u = m > n ? 0 : out.u_sign;
  det_v = out.v_sign;
  return result;
}

int PseudoInverseSvd(int m, int n, arrayss& a, arrayss& ap, arrayss& u, arrayss& v, long double eps) {
  FactorOutput out;
  out.u = &u;
  out.v = &v;
  out.v_rows = std::min(n, m + 1);
  if (Decompose(m, n, a, out, eps) <= 0) return -1;
  const int q = PseudoInverseRank(m, n, a);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      long double sum = 0;
      for (int k = 1; k <= q; ++k) sum += u[j][k] * v[k][i] / a[k][k];
      ap[i][j] = sum;
    }
  return 1;
}

}  // namespace numora
