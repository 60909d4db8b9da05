// LP.dll: LinearOP on top of GLPK's simplex method.
#include "outside/lp/linear_op.h"

#include <glpk.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Releases GLPK's per-thread environment when a call ends: the library is
// loaded afresh for every call, so anything left would pile up.
struct EnvironmentRelease {
  ~EnvironmentRelease() { glp_free_env(); }
};

struct ProblemDeleter {
  void operator()(glp_prob* p) const { glp_delete_prob(p); }
};

// Every matrix element must be finite, even the unused last one of row 0. `kinds` may be null only
// when there are no constraints.
bool ValidInput(const long double* matrix, int n, int m, const char* kinds, const double* x,
                const double* objective) {
  if (matrix == nullptr || x == nullptr || objective == nullptr || n < 1 || m < 0) return false;
  if (m > 0 && kinds == nullptr) return false;
  for (int i = 0; i < m; ++i)
    if (kinds[i] != '<' && kinds[i] != '=' && kinds[i] != '>') return false;
  // With n = 2 and m = 1 this is 2 * 3 = 6 elements.
  const long total = static_cast<long>(m + 1) * (n + 1);
  for (long k = 0; k < total; ++k)
    if (!std::isfinite(matrix[k])) return false;
  return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int LinearOP(long double* matrix, int n, int m, char* kinds,
                                                               int direction, double* x, double* objective) {
  if (!ValidInput(matrix, n, m, kinds, x, objective)) return 0;
  const EnvironmentRelease release;  // destroyed after the problem below
  glp_term_out(GLP_OFF);
  std::unique_ptr<glp_prob, ProblemDeleter> lp(glp_create_prob());
  glp_prob* p = lp.get();
  glp_set_obj_dir(p, direction == 1 ? GLP_MIN : GLP_MAX);

  const long double* row0 = matrix;
  glp_add_cols(p, n);
  for (int j = 1; j <= n; ++j) {
    // Only the lower bound counts for GLP_LO, so each variable is at least 0 and has no upper
    // limit.
    glp_set_col_bnds(p, j, GLP_LO, 0.0, 0.0);
    glp_set_obj_coef(p, j, static_cast<double>(row0[j - 1]));
  }

  if (m > 0) {
    glp_add_rows(p, m);
    // GLPK reads these arrays from element 1, hence the extra element and the j - 1 on the matrix
    // side.
    std::vector<int> index(n + 1);
    std::vector<double> value(n + 1);
    for (int i = 1; i <= m; ++i) {
      // With n = 2, row 1 starts at element 3 and its right-hand side is element 5.
      const long double* row = matrix + static_cast<long>(i) * (n + 1);
      int count = 0;
      for (int j = 1; j <= n; ++j) {
        if (row[j - 1] == 0) continue;
        ++count;
        index[count] = j;
        value[count] = static_cast<double>(row[j - 1]);
      }
      glp_set_mat_row(p, i, count, index.data(), value.data());
      const double rhs = static_cast<double>(row[n]);
      const char kind = kinds[i - 1];
      // Both bounds get the right-hand side; GLPK uses the one that the row type calls for.
      glp_set_row_bnds(p, i, kind == '<' ? GLP_UP : kind == '>' ? GLP_LO : GLP_FX, rhs, rhs);
    }
  }

  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_ON;
  // Both tests are needed: the presolver reports a problem without a feasible solution through the
  // return code, while a run that ends normally may still have a status other than optimal.
  if (glp_simplex(p, &parm) != 0 || glp_get_status(p) != GLP_OPT) return 0;

  for (int j = 1; j <= n; ++j) x[j - 1] = glp_get_col_prim(p, j);
  *objective = glp_get_obj_val(p);
  return 1;
}
