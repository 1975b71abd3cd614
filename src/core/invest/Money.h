#pragma once
// Sign tests and division for money and share quantities.
namespace invest {

// Tolerance of every sign test on money or share quantities.
inline constexpr double epsilon = 2.220446e-16;

inline bool isPositive(double x) { return x > epsilon; }
inline bool isNegative(double x) { return x < -epsilon; }

// a / b, clamped to the largest double when it would overflow and to 0 when it would underflow.
double safeDivision(double a, double b);

} // namespace invest
