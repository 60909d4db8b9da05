// The assignment problem's report in the result window, and the assignment
// solved as a linear programme (the fallback of the Hungarian method), which
// writes the same report.
#pragma once

namespace numora {

class ResultReport;
class TaskBench;

// The assignment report up to its allocation rows: the efficiency matrix of
// n persons as typed, the direction and the total. The caller writes the
// allocation of person i to task j in cell (j + 2, n + 5 + i).
ResultReport& NewAssignmentReport(TaskBench& tb, int n, int dir, long double total);

// The square grid as an assignment programme (person i in row i, task j in
// column j, cell (j, i) the efficiency), solved by LP.dll when no_library is
// 0 and by the simplex method otherwise, and reported in the result window.
// A grid that is not square is left without a word.
void SolveAssignmentByLP(TaskBench& tb, int dir, int no_library);

}  // namespace numora
