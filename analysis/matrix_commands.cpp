#include "analysis/matrix_commands.h"

#include <algorithm>
#include <string>

#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kNotSquareMessage = "行数与列数不相等，请重选数据！";
constexpr std::string_view kNoSolutionMessage = "无解";

// "X1".."Xn" from column 2 on in the given row.
void SetVariableNames(ResultReport& r, int row, int n) {
  for (int j = 1; j <= n; ++j) {
    std::string name(1, 'X');
    name.append(std::to_string(j));
    r.Set(j + 1, row, name);
  }
}

// True for a square block; otherwise shows the message and gives false.
bool CheckSquare(const Block& b, std::string_view message) {
  if (b.Rows() == b.Cols()) return true;
  Ui().ShowMessage(message);
  return false;
}

}  // namespace

void JZJS1Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  if (!CheckSquare(b, kNotSquareMessage)) return;
  const int n = b.Rows();
  const arrayss a = wb.ReadMatrixExt(b);
  wb.BeginComputing("JZJS1");
  const long double det = DeterminantExt(n, a);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(n + 6, n + 3, "求行列式的值");
  r.Set(1, 3, "行列式的系数");
  r.SetGeneralMatrix(2, 4, a, n, n);
  r.Set(1, n + 4, "结果 ");
  r.SetValue(2, n + 4, det);
  wb.ShowResultReport();
}

void JZJS2Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  if (!CheckSquare(b, kNotSquareMessage)) return;
  const int n = b.Rows();
  arrays a = wb.ReadMatrix(b);
  const arrays input = a;
  wb.BeginComputing("JZJS2");
  int flag = 0;
  InvertMatrix(n, a, flag);
  wb.EndComputing();
  if (flag == 1) {
    Ui().ShowMessage(kNoInverseMessage);
    return;
  }

  ResultReport& r = wb.NewResultReport(2 * n + 6, n + 3, "求矩阵的逆");
  r.Set(1, 3, "矩阵系数:");
  r.SetGeneralMatrix(2, 4, input, n, n);
  r.Set(1, n + 4, "逆矩阵系数: ");
  r.SetMatrix(2, n + 5, a, n, n);
  wb.ShowResultReport();
}

void JZJS3Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const int m = b.Rows(), n = b.Cols();
  arrays a = wb.ReadMatrix(b);
  wb.BeginComputing("JZJS3");
  const int rank = MatrixRank(m, n, a);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(m + 6, n + 3, "求矩阵的轶");
  r.Set(1, 3, "所求矩阵的系数");
  r.SetMatrix(2, 4, a, m, n);
  r.Set(1, m + 4, "矩阵的轶 ");
  r.Set(2, m + 4, std::to_string(rank));
  wb.ShowResultReport();
}

// The number typed in is taken as the exponent p of the matrix power A^p, as
// the prompt and the report title say: A^1 is A itself, and A^p for p >= 2 is
// A multiplied by itself p - 1 times.
void JZJS8Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  if (!CheckSquare(b, kNotSquareMessage)) return;
  const int n = b.Rows();
  arrays a = wb.ReadMatrix(b);
  const std::string answer = Ui().InputBoxOrDefault(kPowerCaption, kPowerPrompt, "1", wb.Owner());
  int power = StrToInt(answer);
  if (power <= 0) return;
  power = std::min(power, kMaxMatrixPower);

  wb.BeginComputing("JZJS8");
  if (power > 1) MatrixPower(n, power - 1, a);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(n + 6, n + 3, "求矩阵的幂");
  r.Set(1, 3, "矩阵幂的系数");
  r.SetMatrix(2, 4, a, n, n);
  wb.ShowResultReport();
}

void JZJS9Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const int m = b.Rows(), n = b.Cols();
  const arrays a = wb.ReadMatrix(b);
  // The transpose has the block's size: nothing of max(m, n) squared.
  arrays t(static_cast<std::size_t>(n + 2), static_cast<std::size_t>(m + 2));
  wb.BeginComputing("JZJS9");
  TransposeInto(m, n, a, t);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(n + 5, m + 3, "求矩阵的转置");
  r.Set(1, 3, "转置矩阵的系数");
  r.SetGeneralMatrix(2, 4, t, n, m);
  wb.ShowResultReport();
}

void JZJS10Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  if (!CheckSquare(b, kSplitNotSquareMessage)) return;
  const int n = b.Rows();
  const arrays a = wb.ReadMatrix(b);
  wb.BeginComputing("JZJS10");
  arrays symmetric(n + 2, n + 2), antisymmetric(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      symmetric[i][j] = (a[i][j] + a[j][i]) / 2;
      antisymmetric[i][j] = (a[i][j] - a[j][i]) / 2;
    }
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(3 * n + 6, n + 2, "方阵分解");
  r.Set(1, 2, "原矩阵");
  SetVariableNames(r, 2, n);
  r.SetGeneralMatrix(2, 3, a, n, n);
  r.Set(1, n + 3, "分解矩阵1");
  r.SetGeneralMatrix(2, n + 4, symmetric, n, n);
  r.Set(1, 2 * n + 4, "分解矩阵2");
  r.SetGeneralMatrix(2, 2 * n + 5, antisymmetric, n, n);
  wb.ShowResultReport();
}

// The determinants of the decomposition's two factors are the signs its
// reflections, exchanges and negations give (rotations keep them), found
// without forming the factors: memory in proportion to the block.
void JZJS11Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const int m = b.Rows(), n = b.Cols();
  const arrayss input = wb.ReadMatrixExt(b);
  arrayss a = input;

  wb.BeginComputing("JZJS11");
  int det_u = 0, det_v = 0;
  if (SingularValuesAndFactorSigns(m, n, a, kSvdEps, det_u, det_v) <= 0) {
    Ui().ShowMessage(kNoSolutionMessage);
    return;
  }
  long double g = 1;
  for (int i = 1; i <= std::min(m, n); ++i) g = g * a[i][i];
  if (det_u != 0) g = g * det_u;
  if (det_v != 0) g = g * det_v;
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(m + 6, n + 3, "求行列式的值");
  SetVariableNames(r, 2, n);
  r.Set(1, 3, "行列式的系数");
  r.SetMatrix(2, 4, input, m, n);
  r.Set(1, m + 4, "结果 ");
  r.SetValue(2, m + 4, g);
  wb.ShowResultReport();
}

void JZJS12Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const int m = b.Rows(), n = b.Cols();
  const arrays x = wb.ReadMatrix(b);
  wb.BeginComputing("JZJS12");
  arrays p(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double sum = 0;
      for (int k = 1; k <= m; ++k) sum += x[k][i] * x[k][j];
      p[i][j] = sum;
    }
  wb.EndComputing();

  // The product block ends in row m + n + 4, below 2m + 6 rows when n > m + 1:
  // the report then takes the rows it needs.
  ResultReport& r = wb.NewResultReport(std::max(2 * m + 6, m + n + 6), n + 3, "矩阵XTX");
  r.Set(1, 3, "原矩阵系数:");
  r.SetGeneralMatrix(2, 4, x, m, n);
  r.Set(1, m + 4, "矩阵XTX系数: ");
  r.SetMatrix(2, m + 5, p, n, n);
  wb.ShowResultReport();
}

CommandTable MatrixCommands() {
  return {
      {"JZJS1", JZJS1Click}, {"JZJS2", JZJS2Click},   {"JZJS3", JZJS3Click},   {"JZJS8", JZJS8Click},
      {"JZJS9", JZJS9Click}, {"JZJS10", JZJS10Click}, {"JZJS11", JZJS11Click}, {"JZJS12", JZJS12Click},
  };
}

}  // namespace numora
