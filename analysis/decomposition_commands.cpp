#include "analysis/decomposition_commands.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>

#include "analysis/numeric/eigen_routines.h"
#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/random.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// The eigenvalue routines work to the extended precision: an element is
// negligible against its neighbours on the diagonal only below its rounding
// noise. The singular value decomposition takes kSvdEps, tight enough for its
// factors to be right to the last digit shown.
constexpr long double kEigenEps = LDBL_EPSILON;
constexpr int kJacobiRotations = 100000000;

// A cleared extended matrix of (k + 3) x (k + 3) elements.
arrayss Work(int k) { return arrayss(k + 3, k + 3); }

// The block read into a cleared (k + 3) x (k + 3) extended matrix.
arrayss ReadWork(Workbench& wb, const Block& b, int k) {
  const arrayss cells = wb.ReadMatrixExt(b);
  arrayss a = Work(k);
  for (int i = 1; i <= b.Rows(); ++i)
    for (int j = 1; j <= b.Cols(); ++j) a[i][j] = cells[i][j];
  return a;
}

// A cleared extended matrix for `rows` x `cols` elements (1-based, with a
// spare row and column at each end).
arrayss Sized(int rows, int cols) {
  return arrayss(static_cast<std::size_t>(rows) + 3, static_cast<std::size_t>(cols) + 3);
}

// True when a report of row_count x col_count cells showing `values` computed
// values fits the result grid; otherwise the message, and false.
bool ReportFits(long long row_count, long long col_count, long long values) {
  if (row_count <= GridDocument::kMaxRowCount && col_count <= GridDocument::kMaxColCount &&
      values <= kMaxDecompositionValues)
    return true;
  Ui().ShowMessage(kDecompositionTooLargeMessage);
  return false;
}

// "X" followed by the number (built by append: GCC 12 warns falsely on
// operator+ with a literal here).
std::string Heading(int j) {
  std::string name(1, 'X');
  name.append(std::to_string(j));
  return name;
}

// "X1".."Xn" in row `row` from column `col` on.
void SetHeadings(ResultReport& r, int col, int row, int n) {
  for (int j = 1; j <= n; ++j) r.Set(col + j - 1, row, Heading(j));
}

bool IsSymmetric(const arrayss& a, int n) {
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (a[i][j] != a[j][i]) return false;
  return true;
}

// The prologue with the single-cell check and, when asked, the square rule.
std::optional<Block> SelectOperand(Workbench& wb, bool square) {
  const std::optional<Block> b = wb.SelectSeveralCells();
  if (!b) return std::nullopt;
  if (square && b->Rows() != b->Cols()) {
    Ui().ShowMessage(kDecompositionNotSquareMessage);
    return std::nullopt;
  }
  return b;
}

void NoSolution() { Ui().ShowMessage(kDecompositionNoSolution); }

// The eigenvalue report of a symmetric matrix: eigenvalues from the diagonal
// of a, eigenvectors as the columns of w.
void ShowEigenvectorReport(Workbench& wb, int n, const arrayss& a, const arrayss& w) {
  ResultReport& r = wb.NewResultReport(2 * n + 6, n + 5, "矩阵的特征值");
  r.Set(1, 2, "特征值");
  r.Set(2, 2, "实数部");
  r.Set(3, 2, "虚数部");
  for (int i = 1; i <= n; ++i) {
    r.Set(1, i + 2, Heading(i));
    r.SetValue(2, i + 2, a[i][i]);
  }
  r.Set(1, n + 3, "特征向量矩阵");
  SetHeadings(r, 2, n + 3, n);
  r.SetMatrix(2, n + 4, w, n, n);
  wb.ShowResultReport();
}

}  // namespace

void JZFJ1Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, false);
  if (!b) return;
  const int m = b->Rows(), n = b->Cols(), k = std::max(m, n);
  // Q is m x m and the work follows it; a wide block has no decomposition and
  // is answered before anything of max(m, n) squared is allocated.
  if (m >= n && !ReportFits(m + n + 6, k + 3, static_cast<long long>(m) * m + static_cast<long long>(n) * n))
    return;
  wb.BeginComputing("JZFJ1");
  const arrayss cells = wb.ReadMatrixExt(*b);
  if (m < n) {
    wb.EndComputing();
    return NoSolution();
  }
  arrayss a = Work(k);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = cells[i][j];
  arrayss q = Work(k);
  const int result = QrDecompose(m, n, a, q);
  wb.EndComputing();
  if (result == 0) return NoSolution();

  ResultReport& r = wb.NewResultReport(m + n + 6, k + 3, "方阵分解");
  r.Set(1, 2, "原矩阵");
  SetHeadings(r, 2, 2, k);
  r.SetMatrix(2, 3, q, m, m);
  r.Set(1, m + 3, "分解矩阵");
  r.SetMatrix(2, m + 4, a, n, n);
  wb.ShowResultReport();
}

// The report shows the whole m x m left factor and n x n right factor, and the
// work is as large as they are; nothing of max(m, n) squared beyond them.
void JZFJ2Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, false);
  if (!b) return;
  const int m = b->Rows(), n = b->Cols(), k = std::max(m, n);
  const long long side = static_cast<long long>(m) + n;
  if (!ReportFits(3LL * m + n + 8, k + 3, side * side)) return;
  wb.BeginComputing("JZFJ2");
  arrayss a = wb.ReadMatrixExt(*b, 3);
  arrayss u = Sized(m, m), v = Sized(n, n), t = Sized(m, n), product = Sized(m, n);
  if (SingularValueDecompose(m, n, a, u, v, kSvdEps) <= 0) {
    wb.EndComputing();
    return NoSolution();
  }
  MultiplyExt(m, m, n, u, a, t);
  MultiplyExt(m, n, n, t, v, product);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(3 * m + n + 8, k + 3, "矩阵的奇异值分解");
  r.Set(1, 2, "左奇异向量矩阵");
  SetHeadings(r, 2, 2, k);
  r.SetMatrix(2, 3, u, m, m);
  r.Set(1, m + 3, "右奇异向量矩阵");
  r.SetMatrix(2, m + 4, v, n, n);
  r.Set(1, m + n + 4, "奇异值矩阵");
  r.SetMatrix(2, m + n + 5, a, m, n);
  r.Set(1, 2 * m + n + 5, "原矩阵");
  r.SetMatrix(2, 2 * m + n + 7, product, m, n);
  wb.ShowResultReport();
}

// Every matrix has the size of what it holds (the decompositions form only the
// factors the inverse needs), so the memory stays in proportion to the block.
void JZFJ3Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, false);
  if (!b) return;
  const int m = b->Rows(), n = b->Cols(), k = std::max(m, n), q = std::min(m, n);
  if (!ReportFits(m + n + 5, k + 3, 2LL * m * n)) return;
  wb.BeginComputing("JZFJ3");
  arrayss a = wb.ReadMatrixExt(*b, 3);
  arrayss ap = Sized(n, m), u = Sized(m, q), v = Sized(std::min(n, m + 1), n);
  if (PseudoInverseSvd(m, n, a, ap, u, v, kSvdEps) <= 0) {
    wb.EndComputing();
    return NoSolution();
  }
  const arrayss inverse = ap;  // the second decomposition overwrites ap
  arrayss back = Sized(m, n), u2 = Sized(n, q), v2 = Sized(std::min(m, n + 1), m);
  if (PseudoInverseSvd(n, m, ap, back, u2, v2, kSvdEps) <= 0) {
    wb.EndComputing();
    return NoSolution();
  }
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(m + n + 5, k + 3, "矩阵的广义逆A+");
  r.Set(1, 2, "广义逆A+");
  r.SetMatrix(2, 3, inverse, n, m);
  r.Set(1, n + 3, "原矩阵");
  r.SetMatrix(2, n + 4, back, m, n);
  wb.ShowResultReport();
}

void JZFJ4Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, false);
  if (!b) return;
  const int m = b->Rows(), n = b->Cols();
  if (!ReportFits(n + 4, m + 3, static_cast<long long>(m) * n)) return;
  wb.BeginComputing("JZFJ4");
  const arrayss a = wb.ReadMatrixExt(*b, 3);
  arrayss right = Sized(n, m), left = Sized(n, m);
  GeneralizedInverseMinus(m, n, a, right, left);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(n + 4, m + 3, "矩阵的广义逆A-");
  r.Set(1, 2, "逆矩阵");
  SetHeadings(r, 2, 2, m);
  const arrayss* shown = right[0][0] > 0 ? &right : left[0][0] > 0 ? &left : nullptr;
  if (shown) {
    r.SetGeneral(1, 3, (*shown)[0][0]);
    r.SetMatrix(2, 3, *shown, n, m);
  }
  wb.ShowResultReport();
}

void JZFJ5Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, true);
  if (!b) return;
  const int n = b->Rows();
  wb.BeginComputing("JZFJ5");
  arrayss a = ReadWork(wb, *b, n);
  arrayss c = a;
  ReduceToHessenberg(n, a);
  const arrayss hessenberg = a;
  arraydd re(n + 3), im(n + 3);
  const int result = HessenbergEigenQR(n, a, re, im, kEigenEps);
  if (result <= 0) {
    wb.EndComputing();
    return NoSolution();
  }
  const bool complex = std::any_of(im.begin() + 1, im.begin() + n + 1, [](long double x) { return x != 0; });
  if (complex) {
    wb.EndComputing();
    ResultReport& r = wb.NewResultReport(2 * n + 6, n + 5, "矩阵的特征值");
    r.Set(1, 2, "特征值");
    r.Set(2, 2, "实数部");
    r.Set(3, 2, "虚数部");
    for (int i = 1; i <= n; ++i) {
      r.SetValue(2, i + 2, re[i]);
      r.SetValue(3, i + 2, im[i]);
    }
    r.Set(1, n + 3, "赫申伯格矩阵");
    r.SetMatrix(2, n + 4, hessenberg, n, n);
    wb.ShowResultReport();
    return;
  }
  if (!IsSymmetric(c, n)) {
    wb.EndComputing();
    Ui().ShowMessage(kEigenFailedMessage);
    return;
  }
  arrayss w = Work(n);
  const bool converged = JacobiEigen(n, c, w, kEigenEps, kJacobiRotations);
  wb.EndComputing();
  if (!converged) return NoSolution();
  ShowEigenvectorReport(wb, n, c, w);
}

void JZFJ6Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, true);
  if (!b) return;
  const int n = b->Rows();
  arrayss a = ReadWork(wb, *b, n);
  wb.BeginComputing("JZFJ6");
  arrayss l = Work(n), u = Work(n);
  const int result = LuDecompose(n, a, l, u);
  wb.EndComputing();
  if (result <= 0) return NoSolution();

  ResultReport& r = wb.NewResultReport(2 * n + 6, n + 3, "方阵三角分解");
  r.Set(1, 2, "下三角矩阵");
  SetHeadings(r, 2, 2, n);
  r.SetMatrix(2, 3, l, n, n);
  r.Set(1, n + 3, "上三角矩阵");
  r.SetMatrix(2, n + 4, u, n, n);
  wb.ShowResultReport();
}

void JZFJ7Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, false);
  if (!b) return;
  const int m = b->Rows(), n = b->Cols();
  arrayss a = wb.ReadMatrixExt(*b, 3);
  wb.BeginComputing("JZFJ7");
  long double trace = 0, norm2 = 0, norm_f = 0;
  MatrixTraceNorms(m, n, a, trace, norm2, norm_f);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(7, 4, "矩阵迹和范数");
  r.Set(1, 2, "矩阵迹");
  r.SetValue(2, 2, trace);
  r.Set(1, 3, "矩阵迹AtA");
  r.SetValue(2, 3, a[0][0]);
  r.Set(1, 4, "范数norm");
  r.SetValue(2, 4, norm_f);
  r.Set(1, 5, "欧氏范数");
  r.SetValue(2, 5, norm2);
  wb.ShowResultReport();
}

// The symmetry rule needs the values, so these two read the block before the
// status panels: no panel is written for a refused selection.
void JZFJ8Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, true);
  if (!b) return;
  const int n = b->Rows();
  arrayss a = ReadWork(wb, *b, n);
  if (!IsSymmetric(a, n)) {
    Ui().ShowMessage(kNotSymmetricMessage);
    return;
  }
  wb.BeginComputing("JZFJ8");
  arrayss w = Work(n);
  const bool converged = JacobiEigen(n, a, w, kEigenEps, kJacobiRotations);
  wb.EndComputing();
  if (!converged) return NoSolution();
  ShowEigenvectorReport(wb, n, a, w);
}

void JZFJ9Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, true);
  if (!b) return;
  const int n = b->Rows();
  wb.BeginComputing("JZFJ9");
  arrayss a = ReadWork(wb, *b, n);
  const arrayss c = a;
  ReduceToHessenberg(n, a);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(2 * n + 6, n + 5, "化一般矩阵为赫申伯格矩阵");
  r.Set(1, 2, "原矩阵");
  SetHeadings(r, 2, 2, n);
  r.SetGeneralMatrix(2, 3, c, n, n);
  r.Set(1, n + 3, "赫申伯格矩阵");
  r.SetMatrix(2, n + 4, a, n, n);
  wb.ShowResultReport();
}

void JZFJ10Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, true);
  if (!b) return;
  const int n = b->Rows();
  const arrayss a = ReadWork(wb, *b, n);
  if (!IsSymmetric(a, n)) {
    Ui().ShowMessage(kNotSymmetricMessage);
    return;
  }
  wb.BeginComputing("JZFJ10");
  arrayss q = Work(n), t = Work(n);
  arraydd diagonal(n + 3), subdiagonal(n + 3);
  TridiagonalizeSymmetric(n, a, q, t, diagonal, subdiagonal);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(2 * n + 5, n + 3, "化对称矩阵为对称三对角矩阵");
  r.Set(1, 2, "原矩阵");
  SetHeadings(r, 2, 2, n);
  r.SetGeneralMatrix(2, 3, a, n, n);
  r.Set(1, n + 3, "对称三对角矩阵");
  r.SetMatrix(2, n + 4, t, n, n);
  wb.ShowResultReport();
}

void JZFJ11Click(Workbench& wb) {
  const std::optional<Block> b = SelectOperand(wb, true);
  if (!b) return;
  const int n = b->Rows();
  wb.BeginComputing("JZFJ11");
  arrayss a = ReadWork(wb, *b, n);
  const arrayss c = a;
  arrayss p = Work(n), q = Work(n), product = Work(n);
  int flag = 1;
  do {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) p[i][j] = Rng().Real();
    q = p;
    InvertExtended(n, q, flag);
  } while (flag == 1);
  MultiplyExt(n, n, n, q, a, product);
  MultiplyExt(n, n, n, product, p, a);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(2 * n + 6, n + 4, "相似矩阵");
  r.Set(1, 2, "原矩阵");
  SetHeadings(r, 3, 2, n);
  r.SetGeneralMatrix(3, 3, c, n, n);
  r.Set(1, n + 4, "相似矩阵");
  SetHeadings(r, 3, n + 4, n);
  r.SetMatrix(3, n + 5, a, n, n);
  wb.ShowResultReport();
}

// Even orders are refused: the staircase rule would leave cells of the square
// empty and put a number outside it. So are orders too large to allocate.
void JZFJ12Click(Workbench& wb) {
  const std::string answer = Ui().InputBoxOrDefault(kMagicCaption, kMagicPrompt, "3", wb.Owner());
  int n = answer.empty() ? 1 : StrToInt(answer);
  if (n <= 1) n = 1;
  if (n % 2 == 0 || n > kMaxMagicOrder) {
    Ui().ShowMessage(kMagicOrderMessage);
    return;
  }
  wb.BeginComputing("JZFJ12");
  arrays a(n + 3, n + 3);
  double magic = 0, total = 0;
  MagicSquareOdd(n, magic, total, a);
  wb.EndComputing();

  // No title or date. At least three columns, so the sums fit beside their
  // labels when n = 1.
  ResultReport& r = wb.CurrentResultReport();
  r.Reset(n + 3, std::max(n + 1, 3));
  r.SetPlaces(-wb.DecimalPlaces);
  for (int j = 0; j <= n; ++j) r.Set(j, 0, std::to_string(j));
  for (int i = 0; i <= n; ++i) r.Set(0, i, std::to_string(i));
  r.SetGeneralMatrix(1, 1, a, n, n);
  r.Set(1, n + 1, "单项和");
  r.SetGeneral(2, n + 1, magic);
  r.Set(1, n + 2, "总数");
  r.SetGeneral(2, n + 2, total);
  wb.ShowResultReport();
}

CommandTable DecompositionCommands() {
  return {
      {"JZFJ1", JZFJ1Click}, {"JZFJ2", JZFJ2Click},   {"JZFJ3", JZFJ3Click},   {"JZFJ4", JZFJ4Click},
      {"JZFJ5", JZFJ5Click}, {"JZFJ6", JZFJ6Click},   {"JZFJ7", JZFJ7Click},   {"JZFJ8", JZFJ8Click},
      {"JZFJ9", JZFJ9Click}, {"JZFJ10", JZFJ10Click}, {"JZFJ11", JZFJ11Click}, {"JZFJ12", JZFJ12Click},
  };
}

}  // namespace numora
