// Reference values computed with numpy by regression_reference.py.
#pragma once

namespace regression_reference {

// Three variables, twelve observations: x row by row, y, [b0..b3], [SSE, SSR, SST, R, r, s].
inline constexpr double kThreeVarX[] = {-3.98, -0.8, 4.11, -3.58, -0.48, -4.56, -2.38, -1.13, 3.01, -0.17, 0.92, 1.93, 2.52, 2.31, 4.67, 2.79, -4.66, -2.52, -1.32, 0.78, 3.68, 1.04, -2.03, 4.4, -1.37, -1.68, 4.46, -1.67, -3.57, -0.7, 0.55, -0.7, 3.8, -3.55, -1.64, -1.78};
inline constexpr double kThreeVarY[] = {-4.72, -6.47, -1.56, 1.22, 6.0, 10.21, -0.7, 6.73, 2.0, -0.28, 4.28, -4.48};
inline constexpr double kThreeVarBeta[] = {1.5793230085113925, 2.0123465071299216, -0.7578879819448953, 0.2948974363944765};
inline constexpr double kThreeVarStats[] = {1.7232270654739943, 282.3678646011924, 284.09109166666667, 0.9969625091385284, 0.9969625091385284, 1.3127174355031606};
// Degree 3 on fifteen points: x, y, [b0..b3], [SSE, SSR, SST, R, r, s].
inline constexpr double kCubicX[] = {-2.0, -1.643, -1.286, -0.929, -0.571, -0.214, 0.143, 0.5, 0.857, 1.214, 1.571, 1.929, 2.286, 2.643, 3.0};
inline constexpr double kCubicY[] = {2.618, 2.53, 2.189, 1.699, 1.264, 0.8, 0.317, 0.037, -0.05, 0.028, 0.491, 1.471, 2.891, 4.699, 7.27};
inline constexpr double kCubicBeta[] = {0.47901760857504266, -1.212030113790164, 0.4183994360471078, 0.2460911583686417};
inline constexpr double kCubicStats[] = {0.022514142318052155, 55.73053945768195, 55.753053599999994, 0.999798070112462, 0.9997980701124619, 0.15004713365490244};
// Degree 2 through (1.5, 2): x, y, [c1, c2].
inline constexpr double kThroughX[] = {-1.0, -0.5, 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
inline constexpr double kThroughY[] = {-1.66, -0.732, 0.233, 0.829, 1.482, 1.975, 2.327, 2.357, 2.531, 2.258, 2.227};
inline constexpr double kThroughCoef[] = {0.7670909090909092, -0.2859652706843719};
// Two columns: a, b, [population covariance, Pearson r, dot, |a|, |b|, angle].
inline constexpr double kPairA[] = {4.32, 3.66, 1.83, 2.09, 3.6, 1.65, 6.14, 1.1, 0.49, 3.64, 2.05, 2.54, 4.59, 1.72, 4.81, 4.07, -1.13, -0.13, 3.0, 1.74};
inline constexpr double kPairB[] = {3.13, 0.88, 1.97, 2.91, 1.9, 2.22, 1.86, -1.29, 2.64, 0.94, 2.98, -0.11, 0.19, -1.54, -0.4, 0.52, -1.29, -0.91, 1.48, 1.53};
inline constexpr double kPairStats[] = {0.6901105, 0.2654403921443425, 64.5725, 13.984269734240684, 7.949194927789857, 0.9509898520875072};
// Fifteen points with an outlier: x, y, [intercept, slope, mean absolute deviation] of the LAD line.
inline constexpr double kLadX[] = {4.99, 4.22, 2.04, 5.48, 7.36, 2.92, 1.76, 0.83, 1.36, 2.39, 0.09, 0.21, 3.31, 5.03, 9.3};
inline constexpr double kLadY[] = {3.78, 3.43, 2.9, 28.84, 4.71, 2.57, 1.08, 1.31, 2.75, 0.95, 1.97, 0.89, 2.5, 3.06, 6.23};
inline constexpr double kLadLine[] = {0.8278748524203071, 0.5808736717827626, 2.107867768595041};

}  // namespace regression_reference
